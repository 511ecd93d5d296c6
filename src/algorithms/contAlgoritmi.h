#pragma once

#include "platform/PageContainer.h"

class PageHost;

// The algorithms page, page 3 of the main window: algorithms made of ordered number-selection rules.
// Main thread only.
class contAlgoritmi : public PageContainer {
    Q_OBJECT
public:
    explicit contAlgoritmi(QWidget* parent = nullptr);

    PageHost* ParentWindow = nullptr;

    // Reloads the algorithms of the page and of the creation page's algorithm list.
    void RefreshData();

signals:
    void Open();

protected:
    void opened() override;
};
