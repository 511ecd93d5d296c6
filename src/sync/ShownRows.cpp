#include "sync/ShownRows.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <utility>

#include "sync/GumboNodes.h"
#include "sync/InlineStyle.h"
#include "sync/ShownElements.h"
#include "sync/ShownText.h"

namespace {

using Display = InlineStyle::Display;
using Break = ShownElements::Break;

bool isCell(const GumboNode& node) {
    return IsHtmlElement(node, GUMBO_TAG_TD) || IsHtmlElement(node, GUMBO_TAG_TH);
}

bool isHtmlNamed(const GumboNode& node, const char* name) {
    return node.type == GUMBO_NODE_ELEMENT && node.v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
           node.v.element.tag == GUMBO_TAG_UNKNOWN && WrittenName(node.v.element) == name;
}

// Where a text stands: whether it is visible (visibility) and whether it is drawn (svg draws text only in <text>).
// Text shows only where both hold.
struct TextState {
    bool visible = true;
    bool drawn = true;

    bool shows() const { return visible && drawn; }
    bool operator==(const TextState&) const = default;
};

// A text being read, and where it stands.
struct Text {
    TextState state;
    ShownText shown;
};

// An element holds at most one text of each state.
constexpr int kStates = 4;

// The texts an element is read into where they differ from those around it: a cell read (its own text, which starts
// there), an element whose visibility or drawing differs from its parent's, one that shows nothing. Every other
// element is read into the texts around it, which hold nothing else while it is open: a page may nest its elements
// a million deep. Its texts are the walk's from first on, count of them; into tells, for each text of the reading
// around it, which of these goes into that one when the element ends (-1: none), and own which one is the cell's.
struct Reading {
    std::size_t first = 0;
    int count = 0;
    std::array<std::int8_t, kStates> into{-1, -1, -1, -1};
    std::int8_t own = -1;
};

// One element of the walk down the shown tree.
struct Frame {
    const GumboNode* node = nullptr;
    const GumboVector* children = nullptr;
    unsigned next = 0;
    // The element's box, which its children's boxes take after.
    Display display = Display::Inline;
    ShownElements::Items items = ShownElements::Items::None;
    bool floats : 1 = false;
    bool positioned : 1 = false;
    // Whether it has a reading of its own.
    bool reads : 1 = false;
    // Whether it is a row (<tr>), open until it ends; a cell of one, whose text is read.
    bool row : 1 = false;
    bool cellRead : 1 = false;
    // Whether it shows one of its children at most (a choice of its own).
    bool chooses : 1 = false;
    // Whether the children stand in a shadow root's content.
    bool inShadow : 1 = false;
    bool wordInAttribute : 1 = false;
};

// A row open on the walk: where it stands in page order, whether one of its cells said it is wanted (then its cells
// from that one on).
struct OpenRow {
    const GumboNode* node = nullptr;
    qsizetype order = 0;
    bool wanted = false;
    std::vector<ShownCell> cells;
};

// An element that shows one child at most: a select of one line its shown option (or the group that holds it), that
// group the option, a closed details its first summary, an option its label instead of any child. option: a select's
// shown option, for its group.
struct Choice {
    const GumboNode* shown = nullptr;
    const GumboNode* option = nullptr;
};

// What the walk holds for a text, a row and a cell handed on, counted against the page's memory: their parts and the
// most text they keep.
constexpr std::size_t kTextBytes = sizeof(Text) + 2 * (ShownCell::kKept + 2) * sizeof(QChar) + 32;
constexpr std::size_t kCellBytes = sizeof(ShownCell) + ShownCell::kKept * sizeof(QChar) + 32;
constexpr std::size_t kRowBytes = sizeof(OpenRow) + 32;

using Wanted = std::function<bool(const GumboNode&, const ShownCell&)>;
using Read = std::function<void(const GumboNode&, std::vector<ShownCell>&)>;

class Walk {
public:
    Walk(const PageTree& tree, int cellsRead, QLatin1StringView word, const Wanted& wanted, const Read& read)
        : m_tree(tree), m_cellsRead(cellsRead), m_word(word), m_wordText(word.data(), word.size()), m_wanted(wanted),
          m_read(read), m_budget(tree.budgetLeft()) {
        Q_ASSERT(!word.isEmpty() && word.size() <= ShownText::kWordMax);
    }

    RowsReading run() {
        m_readings.push_back(Reading{});
        enter(m_tree.root(), nullptr);
        while (!m_frames.empty() && m_state == RowsReading::Whole) {
            Frame& frame = m_frames.back();
            if (frame.next == frame.children->length) {
                leave();
                continue;
            }
            const GumboNode& child = ChildAt(*frame.children, frame.next++);
            if (child.type == GUMBO_NODE_TEXT || child.type == GUMBO_NODE_WHITESPACE ||
                child.type == GUMBO_NODE_CDATA) {
                ShownText* text = shownText();
                if (text != nullptr && shows(frame, child)) {
                    text->appendText(decoded(child.v.text.text), m_word, m_scratch);
                }
            } else if (child.type == GUMBO_NODE_ELEMENT && !ShownElements::NeverShown(child)) {
                if (IsHtmlElement(child, GUMBO_TAG_TR) && m_tree.stopped()) {
                    break;
                }
                enter(child, &frame);
            }
        }
        return m_state;
    }

private:
    // Whether an element shows that child: all of them, unless it chooses one.
    bool shows(const Frame& frame, const GumboNode& child) const {
        return !frame.chooses || &child == m_choices.back().shown;
    }

    static ShownElements::Parent parentOf(const Frame* frame) {
        if (frame == nullptr) {
            return {};
        }
        return {frame->display, frame->floats, frame->positioned, frame->items};
    }

    static TextState stateInside(const GumboElement& element, const InlineStyle& style, TextState around) {
        TextState state = around;
        if (style.visibility() != InlineStyle::Visibility::Inherit) {
            state.visible = style.visibility() == InlineStyle::Visibility::Visible;
        }
        state.drawn = ShownElements::DrawsText(element, around.drawn);
        return state;
    }

    void enter(const GumboNode& node, Frame* parent) {
        const GumboElement& element = node.v.element;
        Frame frame;
        frame.node = &node;
        takeChildren(frame, parent);
        frame.wordInAttribute = AttributeHolds(element, m_wordText.constData());
        frame.row = IsHtmlElement(node, GUMBO_TAG_TR);
        if (parent != nullptr && parent->row && isCell(node)) {
            const OpenRow& row = m_rows.back();
            frame.cellRead = !row.wanted || qsizetype(row.cells.size()) < m_cellsRead;
        }
        const bool shown = parent == nullptr || shows(*parent, node);
        // Outside the texts read, an element's style tells nothing.
        const bool around = m_readings.back().count > 0 && shown;
        const InlineStyle style = around || frame.cellRead ? ShownElements::StyleOf(element) : InlineStyle();
        placeBox(frame, style, parentOf(parent));
        const bool noText = !shown || ShownElements::RendersNoText(element, style, frame.display);
        frame.reads = startReading(frame, element, style, noText);
        if (frame.row) {
            m_rows.push_back(OpenRow{&node, m_rowsEntered++, false, {}});
        }
        if (ShownElements::BreakOf(element, frame.display) == Break::Lines) {
            breakText();
        }
        frame.chooses = choose(frame, parent);
        m_frames.push_back(frame);
        if (bytesHeld() > m_budget) {
            m_state = RowsReading::PastMemory;
        }
    }

    // The children the element shows: those of its shadow root, when it hosts one, instead of its own. A slot inside a
    // shadow root places the host's own among them: the page is not read.
    void takeChildren(Frame& frame, const Frame* parent) {
        const GumboNode& node = *frame.node;
        const GumboNode* root = ShownElements::ShadowRootOf(node);
        frame.children = root != nullptr ? &root->v.element.children : &node.v.element.children;
        frame.inShadow = root != nullptr || (parent != nullptr && parent->inShadow);
        if (parent != nullptr && parent->inShadow && isHtmlNamed(node, "slot")) {
            m_state = RowsReading::Slotted;
        }
    }

    // The element's box, which its children's boxes take after (inherit, items).
    static void placeBox(Frame& frame, const InlineStyle& style, const ShownElements::Parent& parent) {
        const GumboElement& element = frame.node->v.element;
        frame.display = ShownElements::DisplayOf(element, style, parent);
        frame.floats = ShownElements::Floats(style, parent);
        frame.positioned = ShownElements::Positioned(style, parent);
        // An element without a box of its own leaves its children to its parent's box.
        frame.items =
            frame.display == Display::Contents ? parent.items : ShownElements::ItemsOf(element, frame.display);
    }

    // Starts the element's reading where its text is not read into the texts around it; whether it did.
    bool startReading(const Frame& frame, const GumboElement& element, const InlineStyle& style, bool noText) {
        const Reading& around = m_readings.back();
        Reading reading;
        reading.first = m_texts.size();
        const bool atItsEdges = ShownElements::LaysOutALineInTheLine(frame.display) && around.count > 0;
        bool differs = frame.cellRead || atItsEdges || (noText && around.count > 0);
        for (int i = 0; i < around.count && !noText; ++i) {
            const TextState state = m_texts[around.first + i].state;
            const TextState inside = stateInside(element, style, state);
            reading.into[i] = textFor(reading, inside);
            differs = differs || inside != state;
        }
        if (!differs) {
            m_texts.resize(reading.first);
            return false;
        }
        if (frame.cellRead && !noText) {
            // What stands outside the cell hides nothing of it.
            reading.own = textFor(reading, stateInside(element, style, TextState{}));
        }
        if (atItsEdges) {
            for (int k = 0; k < reading.count; ++k) {
                m_texts[reading.first + k].shown.startsAtAnEdge();
            }
        }
        m_readings.push_back(reading);
        return true;
    }

    // The reading's text of that state, added when it has none.
    std::int8_t textFor(Reading& reading, TextState state) {
        for (int k = 0; k < reading.count; ++k) {
            if (m_texts[reading.first + k].state == state) {
                return std::int8_t(k);
            }
        }
        m_texts.push_back(Text{state, ShownText()});
        return std::int8_t(reading.count++);
    }

    // The text that shows of the reading under way, if any.
    ShownText* shownText() {
        const Reading& reading = m_readings.back();
        for (int k = 0; k < reading.count; ++k) {
            if (m_texts[reading.first + k].state.shows()) {
                return &m_texts[reading.first + k].shown;
            }
        }
        return nullptr;
    }

    // A break in the texts of the reading under way, where they are visible.
    void breakText() {
        const Reading& reading = m_readings.back();
        for (int k = 0; k < reading.count; ++k) {
            Text& text = m_texts[reading.first + k];
            if (text.state.visible) {
                text.shown.appendBlank(m_word);
            }
        }
    }

    // A select, a closed details and a chosen option show only part of what they hold, or something else: their
    // choice is kept until they end. Whether the element makes one.
    bool choose(const Frame& frame, const Frame* parent) {
        const GumboNode& node = *frame.node;
        const GumboElement& element = node.v.element;
        Choice choice;
        if (IsHtmlElement(node, GUMBO_TAG_SELECT)) {
            if (ShownElements::ShowsAList(element)) {
                if (ShownText* text = shownText()) {
                    text->markUnreadable();
                }
            } else {
                choice.option = ShownElements::ShownOption(node);
                choice.shown =
                    choice.option != nullptr && choice.option->parent != &node ? choice.option->parent : choice.option;
            }
        } else if (IsHtmlElement(node, GUMBO_TAG_OPTGROUP) && parent != nullptr && parent->chooses &&
                   m_choices.back().option != nullptr) {
            choice.shown = m_choices.back().option;
        } else if (IsHtmlElement(node, GUMBO_TAG_OPTION) && parent != nullptr && parent->chooses &&
                   m_choices.back().shown == &node) {
            const char* label = AttributeOf(element, "label");
            if (label == nullptr || *label == '\0') {
                return false;
            }
            if (ShownText* text = shownText()) {
                text->appendText(decoded(label), m_word, m_scratch);
            }
        } else if (IsHtmlElement(node, GUMBO_TAG_DETAILS) && !HasAttribute(element, "open")) {
            const GumboVector& children = *frame.children;
            for (unsigned i = 0; i < children.length && choice.shown == nullptr; ++i) {
                if (IsHtmlElement(ChildAt(children, i), GUMBO_TAG_SUMMARY)) {
                    choice.shown = &ChildAt(children, i);
                }
            }
        } else {
            return false;
        }
        m_choices.push_back(choice);
        return true;
    }

    void leave() {
        const Frame frame = m_frames.back();
        m_frames.pop_back();
        if (m_frames.empty()) {
            return;
        }
        Frame& parent = m_frames.back();
        const Break breaks = ShownElements::BreakOf(frame.node->v.element, frame.display);
        if (breaks == Break::Lines || (breaks != Break::None && nextBoxIs(parent, breaks == Break::LineBeforeARow))) {
            breakText();
        }
        if (frame.chooses) {
            m_choices.pop_back();
        }
        if (frame.wordInAttribute) {
            parent.wordInAttribute = true;
        }
        if (frame.cellRead) {
            cellDone(frame);
        }
        if (frame.row) {
            rowDone();
        }
        if (frame.reads) {
            endReading(ShownElements::LaysOutALineInTheLine(frame.display));
        }
    }

    // Whether the next box among the parent's children is a table cell (or a row, when rows count too): white space,
    // comments and what makes no box stand between them as if not there. A cell followed by anything else is the
    // last of its row.
    bool nextBoxIs(const Frame& parent, bool rowsToo) const {
        if (m_readings.back().count == 0) {
            return false;
        }
        for (unsigned i = parent.next; i < parent.children->length; ++i) {
            const GumboNode& sibling = ChildAt(*parent.children, i);
            if (sibling.type == GUMBO_NODE_WHITESPACE || ShownElements::NeverShown(sibling)) {
                continue;
            }
            if (sibling.type != GUMBO_NODE_ELEMENT) {
                return false;
            }
            const GumboElement& element = sibling.v.element;
            const InlineStyle style = ShownElements::StyleOf(element);
            const Display display = ShownElements::DisplayOf(element, style, parentOf(&parent));
            if (ShownElements::MakesABox(element, style, display)) {
                return display == Display::TableCell || (rowsToo && display == Display::TableRow);
            }
        }
        return false;
    }

    // A cell's text: the first cell that says its row is wanted and the cells after it are kept for the row.
    void cellDone(const Frame& cellFrame) {
        const Reading& reading = m_readings.back();
        ShownCell cell = reading.own >= 0 ? m_texts[reading.first + reading.own].shown.cell() : ShownCell();
        cell.wordInAttribute = cellFrame.wordInAttribute;
        OpenRow& row = m_rows.back();
        if (!row.wanted) {
            row.wanted = m_wanted(*row.node, cell);
        }
        if (row.wanted) {
            row.cells.push_back(std::move(cell));
        }
    }

    // Rows end after the rows nested in their cells, which come after them in page order: a row waits until every
    // row around it is done.
    void rowDone() {
        OpenRow row = std::move(m_rows.back());
        m_rows.pop_back();
        if (row.wanted) {
            m_cellsWaiting += row.cells.size();
            m_waiting.emplace(row.order, std::pair{row.node, std::move(row.cells)});
        }
        if (m_rows.empty()) {
            for (auto& [order, waiting] : m_waiting) {
                m_read(*waiting.first, waiting.second);
            }
            m_waiting.clear();
            m_cellsWaiting = 0;
        }
    }

    // Each text of the reading around gets the text of the ended element's reading that goes into it, without the
    // soft blank at its end when the element's line stands inside the line around it.
    void endReading(bool atItsEdges) {
        const Reading reading = m_readings.back();
        m_readings.pop_back();
        if (atItsEdges) {
            for (int k = 0; k < reading.count; ++k) {
                m_texts[reading.first + k].shown.dropEndingSoftBlank();
            }
        }
        const Reading& around = m_readings.back();
        for (int i = 0; i < around.count; ++i) {
            const int source = reading.into[i];
            if (source < 0) {
                continue;
            }
            ShownText& into = m_texts[around.first + i].shown;
            ShownText& text = m_texts[reading.first + source].shown;
            const bool usedAgain = std::any_of(reading.into.begin() + i + 1, reading.into.begin() + around.count,
                                               [source](int later) { return later == source; });
            if (usedAgain) {
                into.append(std::as_const(text), m_word);
            } else {
                into.append(std::move(text), m_word);
            }
        }
        m_texts.resize(reading.first);
    }

    // The memory the walk holds now, as the page's budget counts it.
    std::size_t bytesHeld() const {
        return m_frames.size() * sizeof(Frame) + m_readings.size() * sizeof(Reading) + m_texts.size() * kTextBytes +
               m_rows.size() * (kRowBytes + std::size_t(m_cellsRead) * kCellBytes) + m_choices.size() * sizeof(Choice) +
               m_waiting.size() * kRowBytes + m_cellsWaiting * kCellBytes;
    }

    // The text of the tree (UTF-8) in a buffer lent for it.
    QStringView decoded(const char* utf8) {
        const QByteArrayView text(utf8);
        m_decoded.resize(m_decoder.requiredSpace(text.size()));
        QChar* end = m_decoder.appendToBuffer(m_decoded.data(), text);
        return QStringView(m_decoded.constData(), end - m_decoded.constData());
    }

    const PageTree& m_tree;
    const int m_cellsRead;
    const QLatin1StringView m_word;
    const QByteArray m_wordText;
    const Wanted& m_wanted;
    const Read& m_read;
    const std::size_t m_budget;
    RowsReading m_state = RowsReading::Whole;
    // The walk's stacks, as deep as the page nests: blocks that never move, and none held twice.
    std::deque<Frame> m_frames;
    std::deque<Reading> m_readings;
    std::deque<Text> m_texts;
    std::deque<OpenRow> m_rows;
    std::deque<Choice> m_choices;
    qsizetype m_rowsEntered = 0;
    std::map<qsizetype, std::pair<const GumboNode*, std::vector<ShownCell>>> m_waiting;
    std::size_t m_cellsWaiting = 0;
    // Each text is decoded alike: a U+FEFF that begins the first one is text, as in any other.
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom};
    QString m_decoded;
    QString m_scratch;
};

} // namespace

RowsReading ReadShownRows(const PageTree& tree, int cellsRead, QLatin1StringView word, const Wanted& wanted,
                          const Read& read) {
    return Walk(tree, cellsRead, word, wanted, read).run();
}
