#!/usr/bin/python3
"""How a browser reads pages of draws: the reference the page-reading fuzz test compares the program with.

Reads a JSON array of pages and writes, for each page, a JSON object:
  draws      the draws a browser shows, in page order (newest first), each "yyyy-MM-dd HH:mm|n1|...|n5|e1|...|e5"
             with both sets ascending;
  wholeFrom  the length, in UTF-16 code units, of the shortest prefix of the page in which the tree builder acted on
             an end tag </body> or </html> after the start of the last draw row (the page's own end: what a reply
             ended by the connection needs), or null when the page has none. The tree builder acted on such a tag when
             taking it left it "after body" or "after after body"; one it ignores (in template contents, in a select,
             in table, row or cell modes, with the body out of scope behind an object) does not count, nor the same
             text in a comment, script, style, noscript, CDATA, attribute or after <plaintext>. A row starts with the
             token that made its tr element (the tr start tag, or the cell start tag that implied it).

The page is parsed as a browser with scripting on parses it, by html5lib (Debian's python3-html5lib, run with the
system Python), the HTML5 tokenizer and tree builder. html5lib predates <template>: it would take the element for an
unknown one, fostered out of a table, and build the rows it holds into the table. The template steps of the tree
builder are added here (the "in template" insertion mode, the in-head handling of the tag that every mode defers to,
template as a scope and table-context boundary, fostering into template contents, and the reset of the insertion
mode), so a row in a template's contents stays there, where a browser never shows it.

What the page shows is its tree without template contents, scripts, styles and the like, and with each declarative
shadow root (the first template child with shadowrootmode open or closed, any letter case, of a custom element or of
one of SHADOW_HOSTS) in its host's place instead of the host's own children. A page whose shown shadow root holds a
slot shows no draws (the program stops before any: which of the host's children it places is not read).

A draw row is a shown tr element that carries the marker "testo_arancione": in an attribute value of the tr, or in one
of its cells (its td and th children): in an attribute value of the cell or of any element shown inside it, or in the
text the cell shows. Its date cell is its first cell when the marker stands on the tr, else the first cell that
carries it; the cells before the date cell are not read. A draw row is a draw when it reads: the date cell's shown
text, white space collapsed, holds six or more words, the third an Italian month name, the sixth "hh:mm" (the first
word, the weekday, and the fifth are not read), giving a real date and time; the five cells after it each show a
leading number (ASCII digits after any white space), five different values from 1 to 55; the extra numbers are the
leading numbers of the five cells after those: five zeros when the row has no more than six cells from its date cell
or none of those cells shows a number; when some show one and others do not, or one lies outside 0 to 55, the row is
no draw; missing cells among shown numbers count 0.

The text a cell shows: its text and its descendants' in tree order, leaving out comments, U+0000 and the contents of
script, style, template, noscript (raw text with scripting on), title and head; in SVG only text inside text, tspan,
textPath and foreignObject and their descendants (never inside an SVG style or script), in MathML only text inside
mi, mn, mo, ms and mtext (CDATA being text of its element). It is read as Chromium's innerText reads it, every
separator (line feed or tab) as one blank, from each element's display: the one its style attribute sets, else (and
for revert) that of the browser's own style sheet for its tag (UA_DISPLAYS), inline for initial, unset and a
variable, the parent's for inherit; made block-level when the element floats, is positioned absolute or fixed, or is
an item of a flex or grid container (a ruby container keeps a block child in its line). A br, a paragraph that has a
box (not of display contents, nor a table cell or row), and a block-level box (block, list-item, flow-root, table,
flex, grid, table-caption...) separate the text on both of their sides when visible, and so do an svg text or
foreignObject (whatever its display), an svg or math element that its display makes block-level and every child of a
MathML element (MathML makes blocks of them); a table cell followed by a box of its row (or by anything, in a table,
row group or row) and a table row followed by one of its table are followed by a separator; no other display
separates (inline, contents, inline-block, inline-flex, inline-grid, inline-table, ruby, inline list-item, a table
part alone in a block), whatever the tag. Blanks collapse as a browser lays the text out: the collapsible blanks at
either end of a box that lays out lines of its own (all but inline boxes) are dropped, and those before and after a
block-level box in the flow (a hidden one too) and the table made for a table part alone in a block; text that
visibility hides keeps its place in that collapsing, and an inline list item opens with the blank of its marker.

What a browser does not render is left out, judged from the cell down (a hidden row or table hides none of its
cells' text). The elements' own style attributes are read with tinycss2 (Debian's python3-tinycss2), an svg element's
display and visibility attributes before them: the last valid declaration of a property wins, an !important one over
later ones without it; display values are those Chromium takes. Left out, with all they hold: display none (and the
table columns, whose content is never rendered); the hidden attribute, unless the style sets another display (revert
included: the attribute is no style of the browser's own), and hidden="until-found" only on a box of its own, not on
an inline element; a dialog without open, unless the style displays it; the content of canvas, video, audio, iframe,
progress and meter; in a details without open all but its first summary; in a select of one line all but the option
it shows (the last selected, else the first enabled), written as its label when it has one. Visibility hidden or
collapse hides the element's own text and breaks, not those of a descendant that sets visibility visible. A select
that shows a list (multiple, or a size above 1) makes its cell unreadable: no number nor date is read from it. A
cell's text is read to its first KEPT characters, white space collapsed: a number whose digits run that far is none.

Usage: browser_reading.py PAGES.json OUT.json
"""

import datetime
import importlib.util
import json
import re
import sys

try:
    import tinycss2
    from html5lib import _tokenizer, treebuilders
    from html5lib.constants import namespaces, tokenTypes
    from html5lib.treebuilders import base as treebase
except ImportError:
    sys.stderr.write("python3-html5lib or python3-tinycss2 is missing: run scripts/install-deps.sh\n")
    sys.exit(3)


def without_asserts(name):
    """A module of html5lib compiled without its assertions. The tree builder asserts that the branches where a
    table, row, cell or select end tag finds nothing to close are reached only when parsing a fragment; template
    contents reach them too, and the steps there (a parse error, the token ignored) are the standard's for both."""
    spec = importlib.util.find_spec(name)
    module = importlib.util.module_from_spec(spec)
    exec(compile(spec.loader.get_source(name), spec.origin, "exec", optimize=1), module.__dict__)
    return module


html5parser = without_asserts("html5lib.html5parser")

MARKER = "testo_arancione"
MONTHS = ["gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre", "ottobre",
          "novembre", "dicembre"]
SVG = namespaces["svg"]
MATHML = namespaces["mathml"]
NEVER_SHOWN = {"script", "style", "template", "noscript", "title", "head", "noembed", "noframes", "datalist", "rp"}
NO_TEXT = {"canvas", "video", "audio", "iframe", "progress", "meter"}
SHADOW_HOSTS = {"article", "aside", "blockquote", "body", "div", "footer", "h1", "h2", "h3", "h4", "h5", "h6", "header",
                "main", "nav", "p", "section", "span"}
RESERVED_NAMES = {"annotation-xml", "color-profile", "font-face", "font-face-src", "font-face-uri", "font-face-format",
                  "font-face-name", "missing-glyph"}
# The display keywords Chromium takes alone, as (outer, inner): the outer display is "block" or "inline" for a box in a
# flow, "internal" for the parts of a table or ruby (their inner display naming the part), "none" and "contents".
DISPLAY_KEYWORDS = {
    "none": ("none", "none"), "contents": ("contents", "contents"), "inline": ("inline", "flow"),
    "block": ("block", "flow"), "flow": ("block", "flow"), "list-item": ("block", "flow"),
    "flow-root": ("block", "flow-root"), "inline-block": ("inline", "flow-root"), "table": ("block", "table"),
    "inline-table": ("inline", "table"), "flex": ("block", "flex"), "inline-flex": ("inline", "flex"),
    "-webkit-flex": ("block", "flex"), "-webkit-inline-flex": ("inline", "flex"), "grid": ("block", "grid"),
    "inline-grid": ("inline", "grid"), "ruby": ("inline", "ruby"), "math": ("inline", "math"),
    "-webkit-box": ("block", "webkit-box"), "-webkit-inline-box": ("inline", "webkit-box"),
    **{part: ("internal", part) for part in ("table-row-group", "table-header-group", "table-footer-group",
                                             "table-row", "table-cell", "table-column-group", "table-column",
                                             "table-caption", "ruby-text")}}
INLINE = ("inline", "flow")
CSS_WIDE = {"initial", "unset", "inherit", "revert", "revert-layer"}
VISIBILITIES = {"visible": "visible", "initial": "visible", "hidden": "hidden", "collapse": "hidden",
                "inherit": "inherit", "unset": "inherit", "revert": "inherit", "revert-layer": "inherit"}
# How many characters of a cell's text are read.
KEPT = 128
ASCII_LOWER = str.maketrans("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz")
# The displays of the browser's own style sheet for HTML elements; every other element is inline.
UA_DISPLAYS = {
    **dict.fromkeys(["address", "article", "aside", "blockquote", "body", "center", "dd", "details", "dialog", "dir",
                     "div", "dl", "dt", "fieldset", "figcaption", "figure", "footer", "form", "frame", "frameset", "h1",
                     "h2", "h3", "h4", "h5", "h6", "header", "hgroup", "hr", "html", "legend", "li", "listing", "main",
                     "menu", "nav", "ol", "p", "plaintext", "pre", "search", "section", "summary", "ul", "xmp"],
                    ("block", "flow")),
    "table": ("block", "table"), "caption": ("internal", "table-caption"), "thead": ("internal", "table-header-group"),
    "tbody": ("internal", "table-row-group"), "tfoot": ("internal", "table-footer-group"),
    "tr": ("internal", "table-row"), "td": ("internal", "table-cell"), "th": ("internal", "table-cell"),
    "col": ("internal", "table-column"), "colgroup": ("internal", "table-column-group"),
    "button": ("inline", "flow-root"), "marquee": ("inline", "flow-root"), "ruby": ("inline", "ruby"),
    "rt": ("internal", "ruby-text")}
# The boxes after a table cell, or a row, that stand in its row, or table, after it.
FOLLOWING_PARTS = {"table-cell": [("internal", "table-cell")],
                   "table-row": [("internal", part) for part in ("table-row", "table-cell", "table-row-group",
                                                                 "table-header-group", "table-footer-group")]}
COLLAPSIBLE = "\t\n\f\r "
TABLE_PARTS = {"table-row-group", "table-header-group", "table-footer-group", "table-row", "table-cell",
               "table-caption"}
# Where a browser's reading of a cell drops the collapsible blanks before, or after, a point: at the edges of a box
# that lays its content out in lines of its own. They stand in the text read until it is done.
BLANKS_BEFORE_DROPPED = "\x03"
BLANKS_AFTER_DROPPED = "\x02"
# Text that visibility hides still takes part in collapsing blanks: a hidden blank may be the one kept of a run, and
# hidden letters or a box in the line part two runs.
HIDDEN_BLANK = "\x05"
PARTS_RUNS = "\x06"
SVG_TEXT = {"text", "tspan", "textPath", "foreignObject"}
MATHML_TEXT = {"mi", "mn", "mo", "ms", "mtext"}
# What "generate all implied end tags thoroughly" closes.
IMPLIED_THOROUGHLY = {"caption", "colgroup", "dd", "dt", "li", "optgroup", "option", "p", "rb", "rp", "rt", "rtc",
                      "tbody", "td", "tfoot", "th", "thead", "tr"}
# Tags that the "in template" mode hands to the "in head" rules.
FROM_HEAD = {"base", "basefont", "bgsound", "link", "meta", "noframes", "script", "style", "template", "title"}
AFTER_BODY = ("afterBody", "afterAfterBody")


# --- The template steps html5lib lacks -------------------------------------------------------------------------------

def add_template_to_scopes():
    """A template bounds every scope but the select scope, as the current HTML standard says."""
    template = (namespaces["html"], "template")
    for variant in (None, "button", "list", "table"):
        elements, invert = treebase.listElementsMap[variant]
        treebase.listElementsMap[variant] = (frozenset(elements | {template}), invert)


def is_html(node, *names):
    return node.namespace is None and node.name in names


class TemplateTree(treebuilders.getTreeBuilder("etree")):
    """The etree builder with fostering into template contents, noting for each element the source token that made
    it (startTokens, by ElementTree element)."""

    def reset(self):
        super().reset()
        self.startTokens = {}
        self.sourceToken = -1

    def insertElementNormal(self, token):
        element = super().insertElementNormal(token)
        self.startTokens[element._element] = self.sourceToken
        return element

    def insertElementTable(self, token):
        element = super().insertElementTable(token)
        self.startTokens[element._element] = self.sourceToken
        return element

    def getTableMisnestedNodePosition(self):
        tables = [i for i, node in enumerate(self.openElements) if is_html(node, "table")]
        templates = [i for i, node in enumerate(self.openElements) if is_html(node, "template")]
        if templates and (not tables or templates[-1] > tables[-1]):
            return self.openElements[templates[-1]], None
        return super().getTableMisnestedNodePosition()


def template_open(tree):
    return any(is_html(node, "template") for node in tree.openElements)


def start_template(parser, token):
    """A template start tag as the "in head" rules take it, whatever mode defers to them."""
    parser.tree.insertElement(token)
    parser.tree.activeFormattingElements.append(treebase.Marker)
    parser.framesetOK = False
    parser.templateModes.append("inTemplate")
    parser.phase = parser.phases["inTemplate"]


def end_template(parser, token):
    tree = parser.tree
    if not template_open(tree):
        parser.parseError("unexpected-end-tag", {"name": "template"})
        return
    while tree.openElements[-1].namespace is None and tree.openElements[-1].name in IMPLIED_THOROUGHLY:
        tree.openElements.pop()
    while not is_html(tree.openElements.pop(), "template"):
        pass
    tree.clearActiveFormattingElements()
    parser.templateModes.pop()
    parser.resetInsertionMode()


def with_templates(name, phase_class):
    """A phase that takes template tags as the current HTML standard says: every mode below defers them to the
    "in head" rules (the others reach one of these), and the table modes clear their stack down to a template."""

    class Phase(phase_class):
        __slots__ = ()

        def processStartTag(self, token):
            if token["name"] == "template":
                if name == "afterHead":
                    self.tree.openElements.append(self.tree.headPointer)
                    start_template(self.parser, token)
                    self.tree.openElements.remove(self.tree.headPointer)
                    return None
                if name in ("inHead", "inBody", "inTable", "inColumnGroup", "inSelect"):
                    start_template(self.parser, token)
                    return None
            if name == "inBody" and token["name"] in ("html", "body") and template_open(self.tree):
                return None
            return super().processStartTag(token)

        def processEndTag(self, token):
            if token["name"] == "template" and name in ("inHead", "afterHead", "inBody", "inTable", "inColumnGroup",
                                                        "inSelect"):
                end_template(self.parser, token)
                return None
            return super().processEndTag(token)

        def clear_stack_to(self, *names):
            while not is_html(self.tree.openElements[-1], "html", "template", *names):
                self.tree.openElements.pop()

        def clearStackToTableContext(self):
            self.clear_stack_to("table")

        def clearStackToTableBodyContext(self):
            self.clear_stack_to("tbody", "tfoot", "thead")

        def clearStackToTableRowContext(self):
            self.clear_stack_to("tr")

        def ignoreEndTagColgroup(self):
            return not is_html(self.tree.openElements[-1], "colgroup")

        def processEOF(self):
            # These modes end the input as "in body" does, which first closes the open templates.
            if self.parser.templateModes and name in ("inBody", "inTable", "inCaption", "inColumnGroup",
                                                      "inTableBody", "inRow", "inCell", "inSelect",
                                                      "inSelectInTable"):
                return self.parser.phases["inTemplate"].processEOF()
            return super().processEOF()

    Phase.__name__ = phase_class.__name__
    return Phase


def in_template_phase(base_class):
    class InTemplatePhase(base_class):
        __slots__ = ()

        def processCharacters(self, token):
            return self.parser.phases["inBody"].processCharacters(token)

        def processSpaceCharacters(self, token):
            return self.parser.phases["inBody"].processSpaceCharacters(token)

        def processComment(self, token):
            return self.parser.phases["inBody"].processComment(token)

        def processDoctype(self, token):
            return self.parser.phases["inBody"].processDoctype(token)

        def processStartTag(self, token):
            if token["name"] in FROM_HEAD:
                return self.parser.phases["inHead"].processStartTag(token)
            modes = {"caption": "inTable", "colgroup": "inTable", "tbody": "inTable", "tfoot": "inTable",
                     "thead": "inTable", "col": "inColumnGroup", "tr": "inTableBody", "td": "inRow", "th": "inRow"}
            mode = modes.get(token["name"], "inBody")
            self.parser.templateModes[-1] = mode
            self.parser.phase = self.parser.phases[mode]
            return token

        def processEndTag(self, token):
            if token["name"] == "template":
                return self.parser.phases["inHead"].processEndTag(token)
            self.parser.parseError("unexpected-end-tag", {"name": token["name"]})
            return None

        def processEOF(self):
            tree = self.tree
            if not template_open(tree):
                return False
            # Every open template at once: a phase may take the end of the input only once.
            while template_open(tree):
                while not is_html(tree.openElements.pop(), "template"):
                    pass
                tree.clearActiveFormattingElements()
                self.parser.templateModes.pop()
            self.parser.resetInsertionMode()
            return True

    return InTemplatePhase


class RecordingTokenizer(_tokenizer.HTMLTokenizer):
    """The parser's own tokenizer, driven by its tree builder: it numbers the tokens, tells the tree which one is being
    built, and notes each end tag </body> or </html> that the tree builder acted on (that left it after the body),
    with where the input stood after it."""

    def __iter__(self):
        parser = self.parser
        for index, token in enumerate(super().__iter__()):
            parser.tree.sourceToken = index
            position = self.stream.position()
            yield token
            if (token["type"] == tokenTypes["EndTag"] and token["name"] in ("body", "html") and
                    parser.phase in [parser.phases[name] for name in AFTER_BODY]):
                parser.actedEnds.append((index, position))


class BrowserParser(html5parser.HTMLParser):
    """html5lib with the template steps, recording the page's acted-on ends; parse() runs with scripting on."""

    def __init__(self):
        super().__init__(tree=TemplateTree, namespaceHTMLElements=False)
        phases = dict(html5parser.getPhases(False))
        phases["inTemplate"] = in_template_phase(phases["inBody"].__mro__[1])
        self.phases = {name: with_templates(name, cls)(self, self.tree) for name, cls in phases.items()}

    def parse(self, stream):
        return super().parse(stream, scripting=True)

    def reset(self):
        super().reset()
        self.templateModes = []
        self.actedEnds = []

    def mainLoop(self):
        self.tokenizer.__class__ = RecordingTokenizer
        super().mainLoop()

    def resetInsertionMode(self):
        modes = {"td": "inCell", "th": "inCell", "tr": "inRow", "tbody": "inTableBody", "thead": "inTableBody",
                 "tfoot": "inTableBody", "caption": "inCaption", "colgroup": "inColumnGroup", "table": "inTable",
                 "head": "inHead", "body": "inBody", "frameset": "inFrameset"}
        stack = self.tree.openElements
        for index in range(len(stack) - 1, -1, -1):
            node = stack[index]
            if node.namespace is not None:
                continue
            if node.name == "select":
                self.phase = self.phases["inSelect"]
                for ancestor in reversed(stack[:index]):
                    if is_html(ancestor, "template"):
                        break
                    if is_html(ancestor, "table"):
                        self.phase = self.phases["inSelectInTable"]
                        break
                return
            if node.name == "template":
                self.phase = self.phases[self.templateModes[-1]]
                return
            if node.name in modes:
                self.phase = self.phases[modes[node.name]]
                return
            if node.name == "html":
                self.phase = self.phases["beforeHead" if self.tree.headPointer is None else "afterHead"]
                return
        self.phase = self.phases["inBody"]


add_template_to_scopes()


# --- What a browser shows --------------------------------------------------------------------------------------------

def namespace_and_name(tag):
    if tag.startswith("{"):
        namespace, name = tag[1:].split("}", 1)
        return namespace, name
    return None, tag


def ascii_lower(text):
    return text.translate(ASCII_LOWER)


def never_shown(element):
    """Whether nothing in the element is ever shown nor built into rows: scripts, styles, template contents..."""
    namespace, name = namespace_and_name(element.tag)
    if namespace is None:
        return name in NEVER_SHOWN
    if namespace == SVG:
        return name in ("style", "script", "title", "desc", "metadata")
    return name in ("annotation", "annotation-xml")


def shadow_root(element):
    """The declarative shadow root of an element: its first template child whose shadowrootmode is open or closed,
    when the element can host one (a valid custom element name, or one of SHADOW_HOSTS)."""
    namespace, name = namespace_and_name(element.tag)
    custom = re.fullmatch(r"[a-z][^A-Z]*-[^A-Z]*", name) is not None and name not in RESERVED_NAMES
    if namespace is not None or not (custom or name in SHADOW_HOSTS):
        return None
    for child in element:
        if child.tag == "template" and ascii_lower(child.attrib.get("shadowrootmode", "")) in ("open", "closed"):
            return child
    return None


def shown_children(element):
    """The node whose text and children an element shows: its shadow root's template, or itself."""
    root = shadow_root(element)
    return element if root is None else root


def shown_elements(node, in_shadow=False):
    """The elements the page shows under node in tree order, each with whether it stands in a shadow root."""
    container = shown_children(node)
    in_shadow = in_shadow or container is not node
    for child in container:
        if isinstance(child.tag, str) and child.tag != "template" and not never_shown(child):
            yield child, in_shadow
            yield from shown_elements(child, in_shadow)


def uses_var(tokens):
    for token in tokens:
        if token.type == "function" and (token.lower_name == "var" or uses_var(token.arguments)):
            return True
        if token.type in ("() block", "[] block", "{} block") and uses_var(token.content):
            return True
    return False


def keywords_of(tokens):
    """The idents of a value, or None when it holds anything else."""
    words = []
    for token in tokens:
        if token.type in ("whitespace", "comment"):
            continue
        if token.type != "ident":
            return None
        words.append(token.lower_value)
    return words or None


def display_value(tokens):
    """A valid display value as Chromium takes it: (outer, inner) as DISPLAY_KEYWORDS gives them, a CSS-wide keyword,
    "var" for a value that substitutes a variable; None when the value is not valid."""
    if uses_var(tokens):
        return "var"
    words = keywords_of(tokens)
    if words is None:
        return None
    if len(words) == 1:
        return words[0] if words[0] in CSS_WIDE else DISPLAY_KEYWORDS.get(words[0])
    outer = [w for w in words if w in ("block", "inline")]
    inner = [w for w in words if w in ("flow", "flow-root", "table", "flex", "grid", "ruby", "math")]
    items = [w for w in words if w == "list-item"]
    if len(outer) + len(inner) + len(items) != len(words) or len(outer) > 1 or len(inner) > 1 or len(items) > 1:
        return None
    if items and inner and inner[0] not in ("flow", "flow-root"):
        return None
    inner = inner[0] if inner else "flow"
    outer = outer[0] if outer else "inline" if inner == "ruby" else "block"
    # An inline list item is an inline box that opens with its marker.
    return outer, "list-item" if items and outer == "inline" and inner == "flow" else inner


def box_of(display):
    """How a display value renders an element, for what hides it: "none" (nothing inside), "inline" (a box in the
    line), "block" (a box of its own), "revert" (the browser's own style), "unset" (as if none were set: no value, or
    revert-layer)."""
    wide = {None: "unset", "var": "block", "initial": "inline", "unset": "inline", "inherit": "block",
            "revert": "revert", "revert-layer": "unset"}
    if not isinstance(display, tuple):
        return wide[display]
    outer, inner = display
    if outer == "none" or inner in ("table-column", "table-column-group"):
        return "none"
    if outer == "contents" or inner == "ruby-text" or (outer == "inline" and
                                                       inner in ("flow", "table", "ruby", "list-item")):
        return "inline"
    return "block"


def keyword_of(allowed):
    """A reader of a property whose values are single keywords: the keyword, or None when not valid."""
    def read(tokens):
        if uses_var(tokens):
            return "var"
        words = keywords_of(tokens)
        if words is None or len(words) != 1 or words[0] not in allowed | CSS_WIDE:
            return None
        return words[0]
    return read


def visibility_of(tokens):
    if uses_var(tokens):
        return "inherit"
    words = keywords_of(tokens)
    if words is None or len(words) != 1 or words[0] not in VISIBILITIES:
        return None
    return VISIBILITIES[words[0]]


STYLE_READERS = {"display": display_value, "visibility": visibility_of,
                 "float": keyword_of({"left", "right", "none", "inline-start", "inline-end"}),
                 "position": keyword_of({"static", "relative", "absolute", "fixed", "sticky"})}


def declared_style(element):
    """{display, visibility, float, position} as the element's own style attribute sets them (None for one it does
    not set; visibility "inherit"), after an svg element's presentation attributes: the last valid declaration wins,
    an !important one over later ones without it."""
    declarations = []
    if namespace_and_name(element.tag)[0] == SVG:
        for name in ("display", "visibility"):
            if name in element.attrib:
                value = tinycss2.parse_component_value_list(element.attrib[name], skip_comments=True)
                if not any(token.type == "literal" and token.value in (";", "!") for token in value):
                    declarations.append((name, value, False))
    for declaration in tinycss2.parse_declaration_list(element.attrib.get("style", ""), skip_comments=True,
                                                        skip_whitespace=True):
        if declaration.type == "declaration":
            declarations.append((declaration.lower_name, declaration.value, declaration.important))
    style = {name: [None, False] for name in STYLE_READERS}
    style["visibility"] = ["inherit", False]
    for name, value, important in declarations:
        if name in STYLE_READERS:
            read = STYLE_READERS[name](value)
            if read is not None and (important or not style[name][1]):
                style[name] = [read, important]
    return {name: value for name, (value, _) in style.items()}


def ua_display(element):
    namespace, name = namespace_and_name(element.tag)
    return UA_DISPLAYS.get(name, INLINE) if namespace is None else INLINE


def renders_no_text(element, display):
    namespace, name = namespace_and_name(element.tag)
    if display == "none":
        return True
    if namespace is not None:
        return False
    hidden = element.attrib.get("hidden")
    if hidden is not None:
        if ascii_lower(hidden) == "until-found":
            # Only what a box of its own holds is hidden until found: an inline element's text still shows.
            if display == "block" or (display in ("unset", "revert") and box_of(ua_display(element)) == "block"):
                return True
        elif display == "unset":
            return True
    if name in NO_TEXT:
        return True
    return name == "dialog" and "open" not in element.attrib and display in ("unset", "revert")


class Computed:
    """What an element's box is, as the reading of a cell needs it: its display after the style attribute, the
    browser's own style and blockification, and whether it floats or is taken out of the flow (both computed values,
    for a child that inherits them)."""

    def __init__(self, display, floating, position):
        self.display, self.floating, self.position = display, floating, position

    def makes_items(self):
        # The children of a flex or grid container are its items, each a box of its own.
        return self.display[1] in ("flex", "grid")

    def in_flow(self):
        return self.floating == "none" and self.position not in ("absolute", "fixed")

    def makes_inline(self):
        # The children of a ruby container stand in its line.
        return self.display[1] == "ruby"

    def holds_table_parts(self):
        # A table, its row groups and rows; a cell or a caption holds a flow like a block's.
        return self.display[1] in ("table", "table-row-group", "table-header-group", "table-footer-group",
                                   "table-row")


TABLE_ROW = Computed(("internal", "table-row"), "none", "static")


def computed_of(element, style, parent, box):
    """The Computed of an element whose DOM parent is parent and whose parent box (past display: contents) is box."""
    def value(name, specified, initial):
        # Neither property is inherited, and the browser's own style sets neither; a variable left unset gives the
        # initial value.
        if specified == "inherit":
            return getattr(parent, name)
        return initial if specified is None or specified in CSS_WIDE | {"var"} else specified

    declared = style["display"]
    if declared == "inherit":
        display = parent.display
    elif declared in (None, "revert", "revert-layer"):
        display = ua_display(element)
    elif declared in ("initial", "unset", "var"):
        display = INLINE
    else:
        display = declared
    floating = value("floating", style["float"], "none")
    position = value("position", style["position"], "static")
    namespace, name = namespace_and_name(element.tag)
    if name == "button" and (display[0] == "internal" or
                             display[0] == "inline" and display[1] in ("flow", "list-item", "ruby", "math")):
        # A button is a box in the line of its own, whatever display in the line it is given.
        display = ("inline", "flow-root")
    if box.makes_inline() and display[0] == "block":
        display = ("inline", "flow-root" if display[1] == "flow" else display[1])
    if namespace is not None:
        display = INLINE
    elif display[0] not in ("none", "contents") and (floating != "none" or position in ("absolute", "fixed") or
                                                     box.makes_items()):
        display = ("block", "flow" if display[0] == "internal" else display[1])
    return Computed(display, floating, position)


def lays_out_lines(display):
    """Whether a box lays its content out in lines of its own, whose collapsible blanks at either end are dropped."""
    return display[0] not in ("none", "contents") and display != INLINE and \
        display not in (("inline", "ruby"), ("inline", "math"), ("inline", "list-item")) and display[1] != "ruby-text"


def non_negative_integer(text):
    match = re.match(r"[\t\n\f\r ]*\+?([0-9]+)", text)
    return int(match.group(1)) if match else None


def list_box(select):
    size = non_negative_integer(select.attrib.get("size", ""))
    return "multiple" in select.attrib or (size is not None and size > 1)


def shown_option(select):
    """The option a select of one line shows: the last one selected, else the first not disabled."""
    options = []
    for child in select:
        if child.tag == "option":
            options.append((child, False))
        elif child.tag == "optgroup":
            options.extend((option, "disabled" in child.attrib) for option in child if option.tag == "option")
    selected = [option for option, _ in options if "selected" in option.attrib]
    if selected:
        return selected[-1]
    enabled = [option for option, group in options if not group and "disabled" not in option.attrib]
    return enabled[0] if enabled else None


def only_shown(element, parents):
    """The children an element shows when it shows only some of them (its own text hidden), else None."""
    namespace, name = namespace_and_name(element.tag)
    parent = parents[-1] if parents else None
    if namespace is not None:
        return None
    if name == "select":
        if list_box(element):
            return []
        option = shown_option(element)
        return [child for child in element if child is option or (option is not None and option in list(child))]
    if name == "optgroup" and parent is not None and parent.tag == "select" and not list_box(parent):
        return [child for child in element if child is shown_option(parent)]
    if name == "details" and "open" not in element.attrib:
        return [child for child in element if child.tag == "summary"][:1]
    return None


def option_label(option, parents):
    """The label a select of one line shows instead of its option's text, when the option is the one shown."""
    select = next((parent for parent in reversed(parents) if parent.tag == "select"), None)
    label = option.attrib.get("label", "")
    if option.tag != "option" or select is None or list_box(select) or shown_option(select) is not option:
        return None
    return label or None


def blanks_kept(run):
    """A run of collapsible blanks and drop points as a browser reads it: the blanks before the last point that drops
    those before it, and those after the first that drops those after it, are gone; the first one left stands for the
    run, and shows nothing when visibility hides it."""
    first_after = run.find(BLANKS_AFTER_DROPPED)
    last_before = run.rfind(BLANKS_BEFORE_DROPPED)
    kept = [c for i, c in enumerate(run)
            if c in (" ", HIDDEN_BLANK) and i > last_before and (first_after < 0 or i < first_after)]
    return " " if kept[:1] == [" "] else ""


def collapsed(parts):
    """The text read of parts, its blanks collapsed as blanks_kept says, without the points that drop them and the
    hidden text."""
    read = re.sub("[ %s%s%s]+" % (HIDDEN_BLANK, BLANKS_BEFORE_DROPPED, BLANKS_AFTER_DROPPED),
                  lambda run: blanks_kept(run.group()), "".join(parts))
    return read.replace(PARTS_RUNS, "")


def first_box(lead, elements, display_of_box):
    """The display of the first box of some content: the text lead, then each element with the text that follows it;
    "text" when text comes first, None when the content holds no box. An element of display contents is looked into."""
    if (lead or "").strip(COLLAPSIBLE):
        return "text"
    for element in elements:
        if isinstance(element.tag, str) and element.tag != "template" and not never_shown(element):
            style = declared_style(element)
            display = display_of_box(element, style)
            if display[0] == "contents":
                inside = first_box(element.text, list(element), display_of_box)
                if inside is not None:
                    return inside
            elif not renders_no_text(element, box_of(style["display"])):
                return display
        if (element.tail or "").strip(COLLAPSIBLE):
            return "text"
    return None


def foreign_block(namespace, name, declared, parents):
    """Whether an svg or MathML element is a block-level box, as innerText breaks around it: an svg text or
    foreignObject whatever its display, an svg or math element whose declared display is block-level, and every child
    of a MathML element (MathML makes blocks of its children's boxes)."""
    declared_block = isinstance(declared, tuple) and declared[0] == "block"
    if namespace == SVG:
        return name in ("text", "foreignObject") or (name == "svg" and declared_block)
    if namespace == MATHML:
        return namespace_and_name(parents[-1].tag)[0] == MATHML or (name == "math" and declared_block)
    return False


def cell_text(cell):
    """(text, unreadable): the text a browser renders of a cell, judged from the cell down, U+0000 left out, as its
    innerText reads it (see the head of this file); a separator stands as a line feed or a tab. Unreadable when the
    cell shows a list of options."""
    parts = []
    unreadable = False

    def text(value, visible):
        if value and visible:
            parts.append(re.sub("[%s]" % COLLAPSIBLE, " ", value))
        elif value:
            parts.append(re.sub("[%s]" % COLLAPSIBLE, HIDDEN_BLANK, re.sub("[^%s]+" % COLLAPSIBLE, PARTS_RUNS, value)))

    def walk(element, visible, drawn, parents, own, box, part_follows):
        """Reads element, whose Computed is own and whose parent box is box; part_follows when the next box of its
        parent is a table cell or row like itself."""
        nonlocal unreadable
        namespace, name = namespace_and_name(element.tag)
        style = declared_style(element)
        display = own.display
        if renders_no_text(element, box_of(style["display"])):
            return
        if style["visibility"] != "inherit":
            visible = style["visibility"] == "visible"
        if namespace == SVG:
            # Svg draws text only inside text, tspan and textPath, and HTML again inside foreignObject.
            drawn = name != "svg" and (name in SVG_TEXT or (drawn and namespace_and_name(parents[-1].tag)[0] == SVG))
        elif namespace == MATHML:
            drawn = name in MATHML_TEXT
        shows = visible and drawn
        # A paragraph stands between lines of its own whatever its display, when it has a box, unless it is a table
        # cell or row: innerText reads those as cells and rows first.
        paragraph = name == "p" and display[0] != "contents" and display[1] not in ("table-cell", "table-row")
        # A block-level box in the flow ends the line before it and starts the next, hidden or not (one that floats
        # or is positioned out of the flow ends none); innerText puts a line feed in the place of such a box, of a
        # float and of a paragraph when they are visible.
        block_level = (namespace is None and (name == "br" or display[0] == "block" or display[1] == "table-caption")
                       or foreign_block(namespace, name, style["display"], parents))
        own_lines = block_level and own.in_flow()
        breaks = visible and (block_level or (namespace is None and paragraph))
        lines = namespace is None and lays_out_lines(display)
        # A table part in a box of lines stands in a table of its own, or beside anonymous cells that hold the text
        # around it: a block, though not on a line of its own.
        alone = display[1] in TABLE_PARTS and lays_out_lines(box.display)
        # A box out of the flow stands in no line: its blanks collapse apart, and those around it as if it were not.
        out_of_flow = len(parts) if namespace is None and not own.in_flow() else None
        parts.append((BLANKS_BEFORE_DROPPED if alone or own_lines else "") + ("\n" if breaks else "") +
                     (BLANKS_AFTER_DROPPED if own_lines else "") + (PARTS_RUNS + BLANKS_AFTER_DROPPED if lines else ""))
        if display == ("inline", "list-item"):
            # Its marker, a bullet and a blank, which innerText leaves out.
            parts.append(PARTS_RUNS + HIDDEN_BLANK)
        if namespace is None and name == "select" and list_box(element) and shows:
            unreadable = True
        label = option_label(element, parents)
        container = shown_children(element)
        only = [] if label is not None else only_shown(element, parents)
        if label is not None and shows:
            text(label, True)
        if only is None and drawn:
            text(container.text, visible)
        inner_box = box if display[0] == "contents" else own
        children = list(container)
        for index, child in enumerate(children):
            if not isinstance(child.tag, str) or child.tag == "template" or never_shown(child):
                if only is None and drawn:
                    text(child.tail, visible)
                continue
            if only is None or child in only:
                computed = computed_of(child, declared_style(child), own, inner_box)
                part = computed.display[1] if computed.display[1] in ("table-cell", "table-row") else None
                after = part and first_box(child.tail, children[index + 1:],
                                           lambda e, style: computed_of(e, style, own, inner_box).display)
                # In a table, a row or a group, what follows a cell or a row stands in a cell or row made for it.
                follows = after in FOLLOWING_PARTS.get(part, []) or (
                    after is not None and inner_box.holds_table_parts())
                walk(child, visible, drawn, parents + [element], computed, inner_box, follows)
            if only is None and drawn:
                text(child.tail, visible)
        parts.append((BLANKS_BEFORE_DROPPED + PARTS_RUNS if lines else "") +
                     (BLANKS_BEFORE_DROPPED if own_lines else "") + ("\n" if breaks else "") +
                     (BLANKS_AFTER_DROPPED if alone or own_lines else ""))
        if visible and part_follows:
            parts.append("\t" if display[1] == "table-cell" else "\n")
        if out_of_flow is not None:
            parts[out_of_flow:] = [collapsed(parts[out_of_flow:])]

    walk(cell, True, True, [], computed_of(cell, declared_style(cell), TABLE_ROW, TABLE_ROW), TABLE_ROW, False)
    return collapsed(parts).replace("\0", ""), unreadable


def cells_of(row):
    return [child for child in row if child.tag in ("td", "th")]


def cell_carries_marker(cell):
    for element in [cell, *(element for element, _ in shown_elements(cell))]:
        if any(MARKER in value for value in element.attrib.values()):
            return True
    return MARKER in " ".join(cell_text(cell)[0].split())


def date_cell(row):
    """The index of a row's date cell: 0 when the marker stands on the row, else its first cell that carries it;
    None when the row carries none."""
    if any(MARKER in value for value in row.attrib.values()):
        return 0
    return next((index for index, cell in enumerate(cells_of(row)) if cell_carries_marker(cell)), None)


def draw_rows(document):
    """The rows a browser shows that carry the marker, in page order, each with the index of its date cell; None when
    a shadow root holds a slot."""
    rows = []
    for element, in_shadow in shown_elements(document):
        if in_shadow and element.tag == "slot":
            return None
        if element.tag == "tr":
            date = date_cell(element)
            if date is not None:
                rows.append((element, date))
    return rows


def leading_number(text):
    match = re.match(r"\s*([0-9]+)", text)
    return int(match.group(1)) if match else None


def cell_number(cell):
    """The number a cell shows; None for a list of options, or for a number that may run past the characters read
    (its digits, a fraction or an exponent reach the last of them)."""
    text, whole, unreadable = cell
    if unreadable or (not whole and re.fullmatch(r"\s*[0-9]+(\.[0-9]*)?([eE][+-]?[0-9]*)?", text)):
        return None
    return leading_number(text)


def read_when(date_cell):
    words = date_cell.split()
    if len(words) < 6 or words[2].lower() not in MONTHS or ":" not in words[5]:
        return None
    day, year = leading_number(words[1]), leading_number(words[3])
    hour, minute = (leading_number(part) for part in words[5].split(":")[:2])
    if None in (day, year, hour, minute):
        return None
    try:
        return datetime.datetime(year, MONTHS.index(words[2].lower()) + 1, day, hour, minute)
    except ValueError:
        return None


def read_extras(cells):
    showing = [unreadable or leading_number(text) is not None for text, _, unreadable in cells[6:11]]
    if not any(showing):
        return [0] * 5
    extras = [cell_number(cell) for cell in cells[6:11]]
    if not all(showing) or None in extras or any(extra > 55 for extra in extras):
        return None
    return extras + [0] * (5 - len(extras))


def read_cell(cell):
    """(text, whole, unreadable): the first KEPT characters of the text a cell shows, white space read as one
    blank and none at either end, and whether that is all of it."""
    text, unreadable = cell_text(cell)
    text = " ".join(text.split())
    return text[:KEPT].strip(" "), len(text) <= KEPT, unreadable


def read_draw(row, date):
    cells = [read_cell(cell) for cell in cells_of(row)[date:date + 11]]
    if len(cells) < 6:
        return None
    when = None if cells[0][2] else read_when(cells[0][0])
    numbers = [cell_number(cell) for cell in cells[1:6]]
    extras = read_extras(cells)
    if when is None or None in numbers or extras is None:
        return None
    if len(set(numbers)) != 5 or not all(1 <= n <= 55 for n in numbers):
        return None
    return "|".join([when.strftime("%Y-%m-%d %H:%M"), *(str(n) for n in sorted(numbers)),
                     *(str(n) for n in sorted(extras))])


# --- Reading a page ------------------------------------------------------------------------------------------------

def offset_of(text, position):
    """The offset in text, in UTF-16 code units, of a parser position (line from 1, column from 0 in code points);
    the pages hold no carriage return."""
    line, column = position
    start = 0
    for _ in range(line - 1):
        start = text.index("\n", start) + 1
    points = start + column
    return points + sum(1 for c in text[:points] if ord(c) > 0xFFFF)


def reading(page):
    """The draws of a page and, in code points, where its own end stands after its last draw row (or None)."""
    parser = BrowserParser()
    document = parser.parse(page)
    rows = draw_rows(document)
    if rows is None:
        return [], None
    draws = [draw for draw in (read_draw(row, date) for row, date in rows) if draw]
    if not rows:
        return draws, None
    last_row = max(parser.tree.startTokens[row] for row, _ in rows)
    ends = [position for index, position in parser.actedEnds if index > last_row]
    return draws, ends[0] if ends else None


def main():
    with open(sys.argv[1], encoding="utf-8") as source:
        pages = json.load(source)
    results = []
    for page in pages:
        draws, end = reading(page)
        whole = None if end is None else offset_of(page, end)
        if end is not None:
            # The prefix just short of the end must not be whole, and the one that holds it must be.
            points = whole - sum(1 for c in page[:whole] if ord(c) > 0xFFFF)
            if reading(page[:points - 1])[1] is not None or reading(page[:points])[1] is None:
                sys.stderr.write("the parser's positions do not match its prefixes\n")
                sys.exit(4)
        results.append({"draws": draws, "wholeFrom": whole})
    with open(sys.argv[2], "w", encoding="utf-8") as target:
        json.dump(results, target)


if __name__ == "__main__":
    main()
