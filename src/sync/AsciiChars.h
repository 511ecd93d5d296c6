#pragma once

// The characters that HTML and CSS read alike in a page: in its source, its attributes and its styles.

// ASCII white space: tab, line feed, form feed, carriage return and space (not the vertical tab).
inline bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// The value of an ASCII hexadecimal digit, in either letter case; -1 for any other character.
inline int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char letter = char(c | 0x20);
    return letter >= 'a' && letter <= 'f' ? letter - 'a' + 10 : -1;
}
