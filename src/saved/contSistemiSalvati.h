#pragma once

#include <cstdint>

#include "platform/PageContainer.h"

class PageHost;

// The saved systems page, page 2 of the main window: the saved systems with their columns, verification,
// export and printing. Main thread only.
class contSistemiSalvati : public PageContainer {
    Q_OBJECT
public:
    explicit contSistemiSalvati(QWidget* parent = nullptr);

    PageHost* ParentWindow = nullptr;
    std::uint32_t ColorTextPosSel = 0xFDC301;

    // Reloads the list of saved systems and selects the one with that identifier (the first row for 0 or none).
    void RefreshData(qint64 idSistema);

signals:
    void Open();

protected:
    void opened() override;
};
