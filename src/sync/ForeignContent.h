#pragma once

#include <QString>

#include <vector>

// Where a page's tags stand between HTML and the foreign content of <svg> and <math>, as far as reading the tokens
// needs it: "<![CDATA[" opens text only inside foreign content, and <script>, <style> or <title> hold raw text only
// as HTML elements. It follows a browser's tree builder in what decides these: the elements that open and close
// foreign content, the points inside it where HTML goes on (<foreignObject>, <desc>, <title>, <mi>...), and the HTML
// tags that break out of it. Empty, and costing nothing, outside <svg> and <math>.
class ForeignContent {
public:
    // Takes a start tag in (its name in lower case); true when it opens an HTML element.
    bool startTag(const QString& name, bool selfClosing);
    // Takes an end tag in (its name in lower case).
    void endTag(const QString& name);
    // True when the element the next token goes into belongs to <svg> or <math>.
    bool inForeign() const { return !m_open.empty() && m_open.back().foreign; }

private:
    struct Open {
        QString name;
        bool foreign = true;
    };

    bool htmlStartTag(const QString& name, bool selfClosing);
    // Keeps an element open unless it closes at once (a void element, a self-closing foreign one).
    void open(const QString& name, bool foreign, bool closed);
    // Closes foreign elements until HTML goes on: an HTML element, a point where HTML may stand, or none left.
    void breakOut();

    // The elements open inside the outermost <svg> or <math>, innermost last.
    std::vector<Open> m_open;
};
