#!/usr/bin/python3
"""How a browser reads pages of draws: the reference the page-reading fuzz test compares the program with.

Reads a JSON array of pages and writes, for each page, a JSON object:
  draws      the draws a browser shows, in page order (newest first): for every element whose class holds the row
             marker and whose row reads as a draw, "yyyy-MM-dd HH:mm|n1|...|n5|e1|...|e5", each set ascending and the
             extra numbers 0 when the row has no more than six cells;
  wholeFrom  the length of the shortest prefix of the page in which the parser met a real end tag </body> or </html>
             after the last tag that holds the marker (the page's own end: what a reply ended by the connection
             needs), or null when the page has none.

The parser is html5lib, the HTML5 parsing algorithm as browsers implement it, from Debian's python3-html5lib; it is
run with the system Python. Test-only: the program never runs it.

Usage: browser_reading.py PAGES.json OUT.json
"""

import json
import re
import sys

try:
    import html5lib
    from html5lib import _tokenizer
    from html5lib.constants import tokenTypes
except ImportError:
    sys.stderr.write("python3-html5lib is missing: run scripts/install-deps.sh\n")
    sys.exit(3)

MARKER = "testo_arancione"
MONTHS = ["gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre", "ottobre",
          "novembre", "dicembre"]
HIDDEN = {"script", "style", "template", "head", "title"}
BREAKS = {"br", "p", "div", "table", "tr", "td", "th"}


class RecordingTokenizer(_tokenizer.HTMLTokenizer):
    """The parser's own tokenizer, driven by its tree builder, noting each token with where the input stood after it."""

    def __iter__(self):
        for token in super().__iter__():
            self.recorded.append((token, self.stream.position()))
            yield token


class RecordingParser(html5lib.HTMLParser):
    def mainLoop(self):
        self.tokenizer.__class__ = RecordingTokenizer
        self.tokenizer.recorded = self.recorded = []
        super().mainLoop()


def offset_of(text, position):
    """The offset in text of a parser position (line from 1, column from 0); the pages hold no carriage return."""
    line, column = position
    start = 0
    for _ in range(line - 1):
        start = text.index("\n", start) + 1
    return start + column


def holds_marker(token):
    data = token.get("data") or []
    values = data.values() if isinstance(data, dict) else [value for _, value in data]
    return any(MARKER in value for value in values)


def whole_from(page):
    """The shortest prefix with a real </body> or </html> after the last tag holding the marker, or None."""
    parser = RecordingParser(namespaceHTMLElements=False)
    parser.parse(page)
    last_marker = -1
    for index, (token, _) in enumerate(parser.recorded):
        if token["type"] == tokenTypes["StartTag"] and holds_marker(token):
            last_marker = index
    for token, position in parser.recorded[last_marker + 1:]:
        if token["type"] == tokenTypes["EndTag"] and token["name"] in ("body", "html"):
            return offset_of(page, position)
    return None


def is_whole(prefix):
    parser = RecordingParser(namespaceHTMLElements=False)
    parser.parse(prefix)
    seen_marker = False
    whole = False
    for token, _ in parser.recorded:
        if token["type"] == tokenTypes["StartTag"] and holds_marker(token):
            seen_marker, whole = True, False
        elif token["type"] == tokenTypes["EndTag"] and token["name"] in ("body", "html"):
            whole = True
    return whole if seen_marker else False


def shown_text(element):
    """The text a reader sees in an element: scripts and styles show nothing, block elements part their words."""
    parts = [element.text or ""]
    for child in element:
        if isinstance(child.tag, str) and child.tag not in HIDDEN:
            if child.tag in BREAKS:
                parts.append(" ")
            parts.append(shown_text(child))
            if child.tag in BREAKS:
                parts.append(" ")
        parts.append(child.tail or "")
    return "".join(parts)


def leading_number(text):
    match = re.match(r"\s*(\d+)", text)
    return int(match.group(1)) if match else None


def read_draw(cells):
    if len(cells) < 6:
        return None
    words = cells[0].split()
    if len(words) < 6 or words[2].lower() not in MONTHS or ":" not in words[5]:
        return None
    day, year = leading_number(words[1]), leading_number(words[3])
    hour, minute = (leading_number(part) for part in words[5].split(":")[:2])
    numbers = [leading_number(cell) for cell in cells[1:6]]
    extras = [leading_number(cell) for cell in cells[6:11]] if len(cells) > 6 else [0] * 5
    extras += [0] * (5 - len(extras))
    if None in (day, year, hour, minute) or None in numbers or None in extras:
        return None
    month = MONTHS.index(words[2].lower()) + 1
    return "%04d-%02d-%02d %02d:%02d|%s|%s" % (year, month, day, hour, minute,
                                               "|".join(str(n) for n in sorted(numbers)),
                                               "|".join(str(n) for n in sorted(extras)))


def row_cells(element, parents):
    """The cells of the row the marker's element belongs to, from the date cell on."""
    if element.tag == "tr":
        return [cell for cell in element if cell.tag in ("td", "th")]
    cell = element
    while cell is not None and cell.tag not in ("td", "th"):
        cell = parents.get(cell)
    if cell is None or parents.get(cell) is None or parents[cell].tag != "tr":
        return []
    siblings = [sibling for sibling in parents[cell] if sibling.tag in ("td", "th")]
    return siblings[siblings.index(cell):]


def draws_of(page):
    document = html5lib.parse(page, treebuilder="etree", namespaceHTMLElements=False)
    parents = {child: parent for parent in document.iter() for child in parent}
    draws = []
    for element in document.iter():
        if isinstance(element.tag, str) and MARKER in element.get("class", ""):
            draw = read_draw([" ".join(shown_text(cell).split()) for cell in row_cells(element, parents)[:11]])
            if draw:
                draws.append(draw)
    return draws


def main():
    with open(sys.argv[1], encoding="utf-8") as source:
        pages = json.load(source)
    results = []
    for page in pages:
        whole = whole_from(page)
        # The prefix just short of the end must not be whole, and the one that holds it must be.
        if whole is not None and (is_whole(page[:whole - 1]) or not is_whole(page[:whole])):
            sys.stderr.write("the parser's positions do not match its prefixes\n")
            sys.exit(4)
        results.append({"draws": draws_of(page), "wholeFrom": whole})
    with open(sys.argv[2], "w", encoding="utf-8") as target:
        json.dump(results, target)


if __name__ == "__main__":
    main()
