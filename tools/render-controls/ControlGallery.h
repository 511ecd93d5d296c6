#pragma once

#include <QList>
#include <QWidget>

// One window holding every drawn control of the ui library and both number boards, each in a few of its states,
// on the theme's window background; each shown control has the object name of its picture file.
class ControlGallery : public QWidget {
    Q_OBJECT
public:
    explicit ControlGallery(QWidget* parent = nullptr);

    // The controls to render one by one.
    const QList<QWidget*>& controls() const { return m_controls; }

private:
    void addTabs();
    void addButtons();
    void addBoxes();
    void addTiles();
    void addBoards();
    template <typename W> W* place(const QString& name, const QRect& geometry);

    QList<QWidget*> m_controls;
};
