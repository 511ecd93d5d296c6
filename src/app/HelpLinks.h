#pragma once

#include <QString>

#include <functional>
#include <optional>

class QUrl;

// The help pages of the maker's site: each a fixed path, beginning and ending with "/", joined to the site address.
namespace HelpLinks {

// The path of the help page of a page of the main window (0 to 5); none for any other page number.
std::optional<QString> pathForPage(int page);

// The address of a help page: the site address followed by the path, nothing added.
QString address(const QString& path);

// The help commands of the Help menu: the item's name and its path ("" for the site's home page).
struct MenuLink {
    const char* item;
    const char* path;
};
extern const MenuLink kMenuLinks[8];

// Opens the address in the default browser. When it cannot be opened (no browser), tells the player so in one
// dialog that gives the address, and answers false. Main thread only.
bool open(const QString& address);

// What opens an address: the desktop's default browser unless a test puts another in; an empty function restores
// the browser.
void setOpener(std::function<bool(const QUrl&)> opener);

} // namespace HelpLinks
