#include "sync/PageTree.h"

#include <algorithm>
#include <utility>

#include "sync/AsciiChars.h"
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

int digitValue(char c, bool hex) {
    const int value = HexDigitValue(c);
    return hex || value < 10 ? value : -1;
}

// A browser reads a numeric character reference past U+10FFFF as U+FFFD, but the parser adds its digits in an int
// that wraps around ("&#4294967345;" would read as "1"). Each such reference, decimal or hexadecimal, is rewritten in
// place as a reference of U+FFFD with as many digits, leading zeros padding it, so that every other byte, and every
// offset the page's end is judged by, stays where it was. The source is written only where a reference needs it.
void replaceReferencesPastUnicode(QByteArray& source) {
    const qsizetype size = source.size();
    for (qsizetype at = source.indexOf("&#"); at >= 0; at = source.indexOf("&#", at)) {
        qsizetype digits = at + 2;
        const bool hex = digits < size && (source.at(digits) == 'x' || source.at(digits) == 'X');
        digits += hex ? 1 : 0;
        qsizetype end = digits;
        quint32 value = 0;
        for (int digit = 0; end < size && (digit = digitValue(source.at(end), hex)) >= 0; ++end) {
            // Once past the last code point the value grows no further: it cannot wrap here.
            value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + quint32(digit);
        }
        if (value > 0x10FFFF) {
            const QByteArray replacement = hex ? QByteArray("FFFD") : QByteArray("65533");
            char* written = source.data() + digits;
            std::fill(written, written + (end - digits - replacement.size()), '0');
            std::copy(replacement.begin(), replacement.end(), source.data() + end - replacement.size());
        }
        at = end;
    }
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
        if (after == source.size() || IsAsciiSpace(source[after]) || source[after] == '/' || source[after] == '>') {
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
        m_source = QByteArray();
        Memory::trimHeap();
    }
}

std::optional<PageTree> PageTree::Parse(QByteArray utf8, Memory* memory, Ending* ending) {
    Memory::trimHeap();
    PageTree tree(std::move(utf8), memory != nullptr ? nullptr : std::make_unique<Memory>(), memory);
    const Ending built = tree.build();
    if (ending != nullptr) {
        *ending = built;
    }
    if (built != Ending::Parsed) {
        return std::nullopt;
    }
    return tree;
}

PageTree::Ending PageTree::build() {
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &Memory::allocate;
    options.deallocator = &Memory::deallocate;
    options.userdata = m_memory;
    // The parse errors are of no use here, and a page of them would keep one record each.
    options.max_errors = 0;
    replaceReferencesPastUnicode(m_source);
    for (int parse = 0; parse <= kNoscriptParses; ++parse) {
        m_memory->release();
        GumboOutput* output = nullptr;
        const std::size_t bytes = std::size_t(m_source.size());
        const Ending ending =
            m_memory->run([&] { output = gumbo_parse_with_options(&options, m_source.constData(), bytes); }, bytes);
        if (ending != Ending::Parsed) {
            m_root = nullptr;
            return ending;
        }
        m_root = output->root;
        if (!blankNoscripts(*output->document, m_source)) {
            return Ending::Parsed;
        }
    }
    return Ending::NoscriptUnsettled;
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
