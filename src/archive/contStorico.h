#pragma once

#include <cstdint>

#include "platform/PageContainer.h"

class PageHost;

// The draw archive page, page 0 of the main window: the last draws with their statistics, the overdue and
// frequent numbers and the download of new draws. Main thread only.
class contStorico : public PageContainer {
    Q_OBJECT
public:
    explicit contStorico(QWidget* parent = nullptr);

    PageHost* ParentWindow = nullptr;
    std::uint32_t ColorRowBackSel = 0x0F7FFE;
    std::uint32_t ColorRowBackExtSel = 0x149AFE;
    std::uint32_t ColorTextPosSel = 0x999999;
    // Figures of the archive set by RefreshData: the average sum of a draw and the smallest and largest distance.
    qint64 SommaMedia = 0;
    qint64 DistanzaMin = 0;
    qint64 DistanzaMax = 0;

    // Refills the page's lists from the archive; raises AfterRefreshData when every list was filled.
    void RefreshData();

signals:
    void Open();
    void AfterRefreshData();

protected:
    void opened() override;
};
