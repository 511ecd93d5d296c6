#include "sync/PageTree.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "sync/GumboNodes.h"

namespace {

// One element of a walk down a tree: a node and how many of its children have been walked.
struct Visit {
    const GumboNode* node;
    unsigned next = 0;
};

const GumboVector* childrenOf(const GumboNode& node) {
    if (node.type == GUMBO_NODE_DOCUMENT) {
        return &node.v.document.children;
    }
    if (node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE) {
        return &node.v.element.children;
    }
    return nullptr;
}

// The name of an element as written in the page, lower case, for the tags the parser has no number for (most of svg).
QByteArray writtenName(const GumboElement& element) {
    GumboStringPiece name = element.original_tag;
    gumbo_tag_from_original_text(&name);
    return QByteArray(name.data, qsizetype(name.length)).toLower();
}

// Elements a browser's style sheet never displays, and those whose content is text it does not show.
bool hiddenHtml(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_DATALIST:
    case GUMBO_TAG_RP:
        return true;
    default:
        return false;
    }
}

// Svg draws none of these; MathML shows only the first child of its semantics, never an annotation.
bool hiddenForeign(const GumboElement& element) {
    if (element.tag_namespace == GUMBO_NAMESPACE_SVG) {
        switch (element.tag) {
        case GUMBO_TAG_STYLE:
        case GUMBO_TAG_SCRIPT:
        case GUMBO_TAG_TITLE:
        case GUMBO_TAG_DESC:
            return true;
        default:
            return writtenName(element) == "metadata";
        }
    }
    return element.tag == GUMBO_TAG_ANNOTATION_XML || writtenName(element) == "annotation";
}

// The elements whose box breaks the text of the line it stands in.
bool breaksText(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_BR:
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_DIR:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HGROUP:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_XMP:
        return true;
    default:
        return false;
    }
}

// Whether the text inside an element is drawn, given whether the text around it is. Svg draws text only inside
// <text> (with its <tspan> and <textPath>), and HTML again inside <foreignObject>.
bool drawsText(const GumboElement& element, bool around) {
    if (element.tag_namespace != GUMBO_NAMESPACE_SVG) {
        return around;
    }
    if (element.tag == GUMBO_TAG_SVG) {
        return false;
    }
    if (element.tag == GUMBO_TAG_FOREIGNOBJECT) {
        return true;
    }
    return around || writtenName(element) == "text";
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// Where the raw text of a <noscript> that begins at from ends: at the first "</noscript" (any letter case) followed
// by white space, '/' or '>', or at the end of the source.
qsizetype noscriptEnd(const QByteArray& source, qsizetype from) {
    static const QByteArray closing("</noscript");
    for (qsizetype at = from; at + closing.size() <= source.size(); ++at) {
        if (source[at] != '<' || qstrnicmp(source.constData() + at, closing.constData(), closing.size()) != 0) {
            continue;
        }
        const qsizetype after = at + closing.size();
        if (after == source.size() || isBlank(source[after]) || source[after] == '/' || source[after] == '>') {
            return at;
        }
    }
    return source.size();
}

// Blanks every '<' in the raw text of the HTML <noscript> elements of the tree, so that the next parse reads that text
// as text, as a browser running scripts does. True when it blanked any.
bool blankNoscripts(const GumboNode& document, QByteArray& source) {
    // Where the raw text of each one begins, in the source's order: one that begins inside another's raw text is
    // text itself, and each stretch of the source is looked through once.
    std::vector<qsizetype> starts;
    std::vector<Visit> walk{{&document}};
    while (!walk.empty()) {
        Visit& visit = walk.back();
        const GumboVector* children = childrenOf(*visit.node);
        if (children == nullptr || visit.next == children->length) {
            walk.pop_back();
            continue;
        }
        const GumboNode* child = &ChildAt(*children, visit.next++);
        if (IsHtmlElement(*child, GUMBO_TAG_NOSCRIPT) && child->v.element.original_tag.length > 0) {
            starts.push_back(qsizetype(child->v.element.start_pos.offset + child->v.element.original_tag.length));
        }
        walk.push_back({child});
    }
    std::sort(starts.begin(), starts.end());
    bool blanked = false;
    qsizetype blankedTo = 0;
    for (const qsizetype from : starts) {
        if (from < blankedTo) {
            continue;
        }
        blankedTo = noscriptEnd(source, from);
        for (qsizetype at = from; at < blankedTo; ++at) {
            // Read without a write access: a source shared with the caller would be copied, and the tree just built
            // would point into a buffer that is no longer the source's.
            if (source.at(at) == '<') {
                source[at] = ' ';
                blanked = true;
            }
        }
    }
    return blanked;
}

} // namespace

struct PageTree::Memory::Block {
    Block* previous;
    Block* next;
    std::size_t size;
};

// Blocks keep the alignment malloc gives: the header takes a whole number of its units.
constexpr std::size_t kHeader = (sizeof(PageTree::Memory::Block) + alignof(std::max_align_t) - 1) /
                                alignof(std::max_align_t) * alignof(std::max_align_t);
static_assert(kHeader >= 3 * sizeof(void*));

PageTree::Memory::~Memory() {
    release();
}

void PageTree::Memory::release() {
    while (m_blocks != nullptr) {
        Block* next = m_blocks->next;
        std::free(m_blocks);
        m_blocks = next;
    }
    m_inUse = 0;
}

bool PageTree::Memory::run(const std::function<void()>& parse) {
    // Only the parser's C frames lie between here and a block refused, and none of them holds anything but the
    // blocks, which release() gives back.
    if (setjmp(m_escape) != 0) {
        release();
        return false;
    }
    parse();
    return true;
}

void* PageTree::Memory::allocate(void* memory, std::size_t size) {
    auto* self = static_cast<Memory*>(memory);
    if (self->m_stop.load(std::memory_order_relaxed) || self->m_inUse + kHeader + size > kBudget) {
        std::longjmp(self->m_escape, 1);
    }
    auto* block = static_cast<Block*>(std::malloc(kHeader + size));
    if (block == nullptr) {
        // The parser has no way to go on without memory, nor to fail: the program cannot go on either.
        std::abort();
    }
    *block = Block{nullptr, self->m_blocks, size};
    if (self->m_blocks != nullptr) {
        self->m_blocks->previous = block;
    }
    self->m_blocks = block;
    self->m_inUse += kHeader + size;
    self->m_peak = std::max(self->m_peak, self->m_inUse);
    return reinterpret_cast<char*>(block) + kHeader;
}

void PageTree::Memory::deallocate(void* memory, void* pointer) {
    if (pointer == nullptr) {
        return;
    }
    auto* self = static_cast<Memory*>(memory);
    auto* block = reinterpret_cast<Block*>(static_cast<char*>(pointer) - kHeader);
    (block->previous != nullptr ? block->previous->next : self->m_blocks) = block->next;
    if (block->next != nullptr) {
        block->next->previous = block->previous;
    }
    self->m_inUse -= kHeader + block->size;
    std::free(block);
}

PageTree::PageTree(QByteArray source, std::unique_ptr<Memory> own, Memory* memory)
    : m_source(std::move(source)), m_ownMemory(std::move(own)),
      m_memory(memory != nullptr ? memory : m_ownMemory.get()) {}

PageTree::PageTree(PageTree&& other) noexcept
    : m_source(std::move(other.m_source)), m_ownMemory(std::move(other.m_ownMemory)), m_memory(other.m_memory),
      m_root(std::exchange(other.m_root, nullptr)) {
    other.m_memory = nullptr;
}

PageTree& PageTree::operator=(PageTree&& other) noexcept {
    if (this != &other) {
        if (m_memory != nullptr) {
            m_memory->release();
        }
        m_source = std::move(other.m_source);
        m_ownMemory = std::move(other.m_ownMemory);
        m_memory = std::exchange(other.m_memory, nullptr);
        m_root = std::exchange(other.m_root, nullptr);
    }
    return *this;
}

PageTree::~PageTree() {
    // The parser's own release walks the tree by recursion, as deep as the page nests: the memory goes in one sweep.
    if (m_memory != nullptr) {
        m_memory->release();
    }
}

std::optional<PageTree> PageTree::Parse(QByteArray utf8, Memory* memory) {
    PageTree tree(std::move(utf8), memory != nullptr ? nullptr : std::make_unique<Memory>(), memory);
    if (!tree.build()) {
        return std::nullopt;
    }
    return tree;
}

bool PageTree::build() {
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &Memory::allocate;
    options.deallocator = &Memory::deallocate;
    options.userdata = m_memory;
    // The parse errors are of no use here, and a page of them would keep one record each.
    options.max_errors = 0;
    for (int parse = 0; parse <= kNoscriptParses; ++parse) {
        m_memory->release();
        GumboOutput* output = nullptr;
        if (!m_memory->run([&] {
                output = gumbo_parse_with_options(&options, m_source.constData(), std::size_t(m_source.size()));
            })) {
            m_root = nullptr;
            return false;
        }
        m_root = output->root;
        if (!blankNoscripts(*output->document, m_source)) {
            return true;
        }
    }
    return false;
}

const GumboNode& PageTree::root() const {
    return *m_root;
}

qint64 PageTree::endOffset() const {
    qint64 end = -1;
    const GumboVector& children = m_root->v.element.children;
    for (unsigned i = 0; i <= children.length; ++i) {
        const GumboNode& element = i < children.length ? ChildAt(children, i) : *m_root;
        // The parser also ends an element where the page ends, without an end tag in the source.
        if ((i == children.length || IsHtmlElement(element, GUMBO_TAG_BODY)) &&
            element.v.element.original_end_tag.length > 0) {
            end = std::max<qint64>(end, element.v.element.original_end_tag.data - m_source.constData());
        }
    }
    return end;
}

bool IsHidden(const GumboNode& node) {
    if (node.type == GUMBO_NODE_COMMENT || node.type == GUMBO_NODE_TEMPLATE) {
        return true;
    }
    if (node.type != GUMBO_NODE_ELEMENT) {
        return false;
    }
    const GumboElement& element = node.v.element;
    return element.tag_namespace == GUMBO_NAMESPACE_HTML ? hiddenHtml(element.tag) : hiddenForeign(element);
}

QString ShownText(const GumboNode& node) {
    QByteArray text;
    // Each element of the walk, with whether the text inside it is drawn.
    std::vector<std::pair<Visit, bool>> walk{{{&node}, true}};
    while (!walk.empty()) {
        auto& [visit, drawn] = walk.back();
        const GumboNode& current = *visit.node;
        const bool breaks = current.type == GUMBO_NODE_ELEMENT &&
                            current.v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
                            breaksText(current.v.element.tag);
        if (visit.next == 0 && breaks) {
            text += '\n';
        }
        const GumboVector* children = childrenOf(current);
        if (children == nullptr || visit.next == children->length) {
            if (breaks) {
                text += '\n';
            }
            walk.pop_back();
            continue;
        }
        const GumboNode* child = &ChildAt(*children, visit.next++);
        const bool drawnHere = drawn;
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE || child->type == GUMBO_NODE_CDATA) {
            if (drawnHere) {
                text += child->v.text.text;
            }
        } else if (!IsHidden(*child) && child->type == GUMBO_NODE_ELEMENT) {
            walk.push_back({{child}, drawsText(child->v.element, drawnHere)});
        }
    }
    return QString::fromUtf8(text);
}
