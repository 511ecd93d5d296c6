#pragma once

#include "platform/PageContainer.h"

#include <QString>

class PageHost;

// The matrices page, page 5 of the main window: the library of matrices, their import and development.
// Main thread only.
class contMatrici : public PageContainer {
    Q_OBJECT
public:
    explicit contMatrici(QWidget* parent = nullptr);

    PageHost* ParentWindow = nullptr;

    // Reloads the list of matrices with the filter clause and selects the one with that identifier (the first row
    // for 0 or none).
    void RefreshData(qint64 idMatrice, const QString& filtro);

signals:
    void Open();

protected:
    void opened() override;
};
