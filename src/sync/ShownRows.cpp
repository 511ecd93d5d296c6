#include "sync/ShownRows.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <utility>

#include "sync/GumboNodes.h"
#include "sync/InlineStyle.h"
#include "sync/ShownElements.h"

namespace {

bool isCell(const GumboNode& node) {
    return IsHtmlElement(node, GUMBO_TAG_TD) || IsHtmlElement(node, GUMBO_TAG_TH);
}

bool isHtmlNamed(const GumboNode& node, const char* name) {
    return node.type == GUMBO_NODE_ELEMENT && node.v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
           node.v.element.tag == GUMBO_TAG_UNKNOWN && WrittenName(node.v.element) == name;
}

// Whether the word stands across the end of one text and the beginning of the next.
bool foundAcross(QStringView end, QStringView start, QLatin1StringView word) {
    for (qsizetype inEnd = 1; inEnd < word.size(); ++inEnd) {
        if (inEnd <= end.size() && word.size() - inEnd <= start.size() && end.endsWith(word.left(inEnd)) &&
            start.startsWith(word.sliced(inEnd))) {
            return true;
        }
    }
    return false;
}

// The text shown so far of an element in one context, as the rows read it: white space read as one blank (one
// leading blank kept, for the text before it), its first characters and its last few, and whether the word
// looked for stood anywhere in it. Children's texts are appended as they end, so each node's text is read once.
class Shown {
public:
    // The longest word looked for.
    static constexpr qsizetype kWordMax = 32;

    bool empty() const { return m_start.isEmpty(); }

    // Appends a text as the tree holds it; scratch lends its buffer.
    void appendText(QStringView raw, QLatin1StringView word, QString& scratch) {
        scratch.resize(raw.size());
        QChar* out = scratch.data();
        bool blank = endsBlank();
        for (const QChar c : raw) {
            if (c.isSpace()) {
                if (!blank) {
                    *out++ = QLatin1Char(' ');
                }
                blank = true;
            } else if (c != QChar(0)) {
                *out++ = c;
                blank = false;
            }
        }
        const QStringView piece(scratch.constData(), out - scratch.constData());
        appendCollapsed(piece, piece, piece.size(), word);
    }

    void appendBlank(QLatin1StringView word) {
        if (!endsBlank()) {
            appendCollapsed(u" ", u" ", 1, word);
        }
    }

    void append(Shown&& other, QLatin1StringView word) {
        if (empty()) {
            const bool unreadable = m_unreadable;
            *this = std::move(other);
            m_unreadable = m_unreadable || unreadable;
            return;
        }
        append(std::as_const(other), word);
    }

    void append(const Shown& other, QLatin1StringView word) {
        m_unreadable = m_unreadable || other.m_unreadable;
        m_holds = m_holds || other.m_holds;
        QStringView start = other.m_start;
        if (endsBlank() && start.startsWith(u' ')) {
            start = start.sliced(1);
        }
        const QStringView otherTail(other.m_tail.data(), other.m_tailLength);
        appendCollapsed(start, other.m_cut ? otherTail : start, other.m_cut ? kHeld + 1 : start.size(), word);
        if (other.m_cut && !m_cut) {
            m_cut = true;
            m_endsBlank = other.m_endsBlank;
        }
    }

    void markUnreadable() { m_unreadable = true; }

    ShownCell cell() const {
        QStringView text = m_start;
        if (text.startsWith(u' ')) {
            text = text.sliced(1);
        }
        const qsizetype length = text.endsWith(u' ') ? text.size() - 1 : text.size();
        ShownCell cell;
        cell.text = text.left(ShownCell::kKept).trimmed().toString();
        cell.whole = !m_cut && length <= ShownCell::kKept;
        cell.wordInText = m_holds;
        cell.unreadable = m_unreadable;
        return cell;
    }

private:
    bool endsBlank() const { return m_cut ? m_endsBlank : m_start.endsWith(u' '); }

    // Appends a text already read as the rows read it, of which start is the beginning, end the last characters
    // and length how long it is (longer than start when only its beginning is known).
    void appendCollapsed(QStringView start, QStringView end, qsizetype length, QLatin1StringView word) {
        if (length == 0) {
            return;
        }
        const QStringView tail(m_tail.data(), m_tailLength);
        m_holds = m_holds || foundAcross(tail, start, word) || start.contains(word);
        const qsizetype keep = word.size() - 1;
        if (length >= keep) {
            std::copy(end.end() - keep, end.end(), m_tail.begin());
            m_tailLength = keep;
        } else {
            const qsizetype fromTail = std::min(m_tailLength, keep - length);
            std::copy(m_tail.begin() + (m_tailLength - fromTail), m_tail.begin() + m_tailLength, m_tail.begin());
            std::copy(start.begin(), start.end(), m_tail.begin() + fromTail);
            m_tailLength = fromTail + length;
        }
        if (m_cut) {
            m_endsBlank = end.endsWith(u' ');
            return;
        }
        const qsizetype room = kHeld - m_start.size();
        m_start += start.left(room);
        if (length > room) {
            m_cut = true;
            m_endsBlank = end.endsWith(u' ');
        }
    }

    // How much of the text's beginning is held: the characters kept, a leading blank and one more, which tells whether
    // the text goes on.
    static constexpr qsizetype kHeld = ShownCell::kKept + 2;

    // The text's beginning (one leading blank allowed), then whether more followed it.
    QString m_start;
    bool m_cut = false;
    // Once cut: whether the text ends with a blank.
    bool m_endsBlank = false;
    // The last characters, as many as a word found across two texts may leave in the first.
    std::array<QChar, kWordMax - 1> m_tail{};
    qsizetype m_tailLength = 0;
    bool m_holds = false;
    bool m_unreadable = false;
};

// The contexts an element's text is read in, from each cell above it: whether it is visible (visibility) and
// whether it is drawn (inside svg); text shows only where both hold.
constexpr int kContexts = 4;
constexpr int kVisible = 2;
constexpr int kDrawn = 1;
constexpr int kShownContext = kVisible | kDrawn;

// One element of the walk down the shown tree.
struct Frame {
    const GumboNode* node = nullptr;
    const GumboVector* children = nullptr;
    unsigned next = 0;
    // The contexts present inside it, one bit each, and where its text so far in each of them stands on the walk's
    // stack of texts, in the order of the contexts: an element outside the cells read has none, and a page may nest
    // its elements a million deep.
    unsigned contexts = 0;
    std::size_t texts = 0;
    // For each context of the parent, the context inside this element; -1 where it shows nothing.
    std::array<int, kContexts> from{-1, -1, -1, -1};
    // A cell whose own text is read: its context inside, -1 when it shows nothing.
    bool read = false;
    int own = -1;
    int cellIndex = -1;
    bool breaks = false;
    // Whether the children stand in a shadow root's content.
    bool inShadow = false;
    bool wordInAttribute = false;
    // Whether only one child (or none) shows text: a select's option, a closed details' summary, a chosen option's
    // label instead of its content.
    bool onlyOne = false;
    const GumboNode* shownChild = nullptr;
    // A select's shown option, for its group.
    const GumboNode* option = nullptr;
    // A row: where it stands in page order, whether it is handed on, its cells read so far and how many it has.
    qsizetype order = -1;
    bool wanted = false;
    std::vector<ShownCell> cells;
    int cellCount = 0;
};

using Wanted = std::function<bool(const GumboNode&, const ShownCell&)>;
using Read = std::function<void(const GumboNode&, std::vector<ShownCell>&)>;

class Walk {
public:
    Walk(const PageTree& tree, int cellsRead, QLatin1StringView word, const Wanted& wanted, const Read& read)
        : m_tree(tree), m_cellsRead(cellsRead), m_word(word), m_wordText(word.data(), word.size()), m_wanted(wanted),
          m_read(read) {
        Q_ASSERT(!word.isEmpty() && word.size() <= Shown::kWordMax);
    }

    // False when a shadow root holds a slot.
    bool run() {
        enter(m_tree.root(), nullptr);
        while (!m_frames.empty() && !m_slotted) {
            Frame& frame = m_frames.back();
            if (frame.next == frame.children->length) {
                leave();
                continue;
            }
            const GumboNode& child = ChildAt(*frame.children, frame.next++);
            const unsigned contexts = contextsFor(frame, child);
            if (child.type == GUMBO_NODE_TEXT || child.type == GUMBO_NODE_WHITESPACE ||
                child.type == GUMBO_NODE_CDATA) {
                if ((contexts & (1u << kShownContext)) != 0) {
                    textOf(frame, kShownContext).appendText(decoded(child.v.text.text), m_word, m_scratch);
                }
            } else if (child.type == GUMBO_NODE_ELEMENT && !ShownElements::NeverShown(child)) {
                if (IsHtmlElement(child, GUMBO_TAG_TR) && m_tree.stopped()) {
                    break;
                }
                enter(child, &frame);
            }
        }
        return !m_slotted;
    }

private:
    // The contexts of the parent that a child's text is read in: none for the children a select, a closed details
    // or a labelled option does not show.
    static unsigned contextsFor(const Frame& parent, const GumboNode& child) {
        return parent.onlyOne && &child != parent.shownChild ? 0 : parent.contexts;
    }

    static int contextInside(const GumboElement& element, const InlineStyle& style, int around) {
        bool visible = (around & kVisible) != 0;
        if (style.visibility() != InlineStyle::Visibility::Inherit) {
            visible = style.visibility() == InlineStyle::Visibility::Visible;
        }
        return (visible ? kVisible : 0) | (ShownElements::DrawsText(element, (around & kDrawn) != 0) ? kDrawn : 0);
    }

    void enter(const GumboNode& node, Frame* parent) {
        const GumboElement& element = node.v.element;
        Frame frame;
        frame.node = &node;
        const GumboNode* root = ShownElements::ShadowRootOf(node);
        frame.children = root != nullptr ? &root->v.element.children : &element.children;
        frame.inShadow = root != nullptr || (parent != nullptr && parent->inShadow);
        if (parent != nullptr && parent->inShadow && isHtmlNamed(node, "slot")) {
            m_slotted = true;
        }
        frame.wordInAttribute = AttributeHolds(element, m_wordText.constData());
        if (IsHtmlElement(node, GUMBO_TAG_TR)) {
            frame.order = m_rowsEntered++;
            ++m_rowsOpen;
        }
        if (parent != nullptr && parent->order >= 0 && isCell(node)) {
            frame.cellIndex = parent->cellCount++;
            frame.read = frame.cellIndex == 0 || (parent->wanted && frame.cellIndex < m_cellsRead);
        }
        const unsigned around = parent != nullptr ? contextsFor(*parent, node) : 0;
        // Outside the cells read, an element's style tells nothing.
        const InlineStyle style = around != 0 || frame.read ? ShownElements::StyleOf(element) : InlineStyle();
        const bool noText = ShownElements::RendersNoText(element, style);
        for (int context = 0; context < kContexts; ++context) {
            if ((around & (1u << context)) != 0 && !noText) {
                frame.from[context] = contextInside(element, style, context);
                frame.contexts |= 1u << frame.from[context];
            }
        }
        if (frame.read && !noText) {
            frame.own = contextInside(element, style, kShownContext);
            frame.contexts |= 1u << frame.own;
        }
        frame.texts = m_texts.size();
        m_texts.resize(frame.texts + std::size_t(std::popcount(frame.contexts)));
        frame.breaks = ShownElements::BreaksText(element);
        breakText(frame);
        showOnlyWhatItShows(frame, parent);
        m_frames.push_back(std::move(frame));
    }

    // A select, a closed details and a chosen option show only part of what they hold, or something else.
    void showOnlyWhatItShows(Frame& frame, const Frame* parent) {
        const GumboNode& node = *frame.node;
        const GumboElement& element = node.v.element;
        if (IsHtmlElement(node, GUMBO_TAG_SELECT)) {
            frame.onlyOne = true;
            if (ShownElements::ShowsAList(element)) {
                if ((frame.contexts & (1u << kShownContext)) != 0) {
                    textOf(frame, kShownContext).markUnreadable();
                }
                return;
            }
            frame.option = ShownElements::ShownOption(node);
            frame.shownChild =
                frame.option != nullptr && frame.option->parent != &node ? frame.option->parent : frame.option;
        } else if (IsHtmlElement(node, GUMBO_TAG_OPTGROUP) && parent != nullptr && parent->option != nullptr) {
            frame.onlyOne = true;
            frame.shownChild = parent->option;
        } else if (IsHtmlElement(node, GUMBO_TAG_OPTION) && parent != nullptr && parent->shownChild == &node) {
            const char* label = AttributeOf(element, "label");
            if (label != nullptr && *label != '\0') {
                frame.onlyOne = true;
                if ((frame.contexts & (1u << kShownContext)) != 0) {
                    textOf(frame, kShownContext).appendText(decoded(label), m_word, m_scratch);
                }
            }
        } else if (IsHtmlElement(node, GUMBO_TAG_DETAILS) && !HasAttribute(element, "open")) {
            frame.onlyOne = true;
            for (unsigned i = 0; i < frame.children->length && frame.shownChild == nullptr; ++i) {
                if (IsHtmlElement(ChildAt(*frame.children, i), GUMBO_TAG_SUMMARY)) {
                    frame.shownChild = &ChildAt(*frame.children, i);
                }
            }
        }
    }

    // A break at either side of a block, where it is visible.
    void breakText(Frame& frame) {
        if (!frame.breaks) {
            return;
        }
        for (int context = 0; context < kContexts; ++context) {
            if ((frame.contexts & (1u << context)) != 0 && (context & kVisible) != 0) {
                textOf(frame, context).appendBlank(m_word);
            }
        }
    }

    void leave() {
        Frame frame = std::move(m_frames.back());
        m_frames.pop_back();
        breakText(frame);
        if (m_frames.empty()) {
            m_texts.clear();
            return;
        }
        Frame& parent = m_frames.back();
        parent.wordInAttribute = parent.wordInAttribute || frame.wordInAttribute;
        if (frame.read) {
            ShownCell cell = frame.own >= 0 ? textOf(frame, frame.own).cell() : ShownCell();
            cell.wordInAttribute = frame.wordInAttribute;
            if (frame.cellIndex == 0) {
                parent.wanted = m_wanted(*parent.node, cell);
            }
            if (parent.wanted) {
                parent.cells.push_back(std::move(cell));
            }
        }
        if (frame.order >= 0) {
            rowDone(frame);
        }
        for (int context = 0; context < kContexts; ++context) {
            const int source = frame.from[context];
            if (source < 0) {
                continue;
            }
            const bool usedAgain = std::any_of(frame.from.begin() + context + 1, frame.from.end(),
                                               [source](int later) { return later == source; });
            if (usedAgain) {
                textOf(parent, context).append(std::as_const(textOf(frame, source)), m_word);
            } else {
                textOf(parent, context).append(std::move(textOf(frame, source)), m_word);
            }
        }
        m_texts.resize(frame.texts);
    }

    // Rows end after the rows nested in their cells, which come after them in page order: a row waits until every
    // row around it is done.
    void rowDone(Frame& row) {
        --m_rowsOpen;
        if (row.wanted) {
            m_waiting.emplace(row.order, std::pair{row.node, std::move(row.cells)});
        }
        if (m_rowsOpen == 0) {
            for (auto& [order, waiting] : m_waiting) {
                m_read(*waiting.first, waiting.second);
            }
            m_waiting.clear();
        }
    }

    // The text of a frame in one of the contexts present inside it.
    Shown& textOf(const Frame& frame, int context) {
        return m_texts[frame.texts + std::size_t(std::popcount(frame.contexts & ((1u << context) - 1)))];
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
    std::vector<Frame> m_frames;
    std::vector<Shown> m_texts;
    qsizetype m_rowsEntered = 0;
    int m_rowsOpen = 0;
    std::map<qsizetype, std::pair<const GumboNode*, std::vector<ShownCell>>> m_waiting;
    bool m_slotted = false;
    // Each text is decoded alike: a U+FEFF that begins the first one is text, as in any other.
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom};
    QString m_decoded;
    QString m_scratch;
};

} // namespace

bool ReadShownRows(const PageTree& tree, int cellsRead, QLatin1StringView word, const Wanted& wanted,
                   const Read& read) {
    return Walk(tree, cellsRead, word, wanted, read).run();
}
