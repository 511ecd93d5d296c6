#pragma once

#include <QString>

// For what the superuser's rights would hide, since the superuser reads and writes any file. Run as the superuser,
// a test calls expectToPassAsAnUnprivilegedUser: it runs the test again in a child process of this test program and
// expects it to pass there, run and not skipped. In that child (runsToDropPrivileges), the test makes its files as
// the superuser, so that the build and source folders need not be open to anyone, then calls dropPrivileges, which
// hands its working folder to the unprivileged user and group 65534 ("nobody") and becomes that user for good. The
// child's temporary folder is one of the parent's, which the parent removes with whatever the child left in it. Main
// thread.
void expectToPassAsAnUnprivilegedUser();
bool runsToDropPrivileges();
// Hands the working folder and everything in it to the unprivileged user and becomes that user; false, with a test
// failure that names the reason, when the process could not: a machine without such a user fails the test, never
// passes it unseen.
[[nodiscard]] bool dropPrivileges(const QString& workingFolder);
// For a test that runs as the superuser: true when this process is the superuser's and has just run the test again as
// an unprivileged user (expectToPassAsAnUnprivilegedUser), so that the test returns; false in that child and for
// any other user, who run the test itself.
bool ranAsAnUnprivilegedUser();
