#pragma once
// Places the pane widgets of one grid for a layout, maximises one pane and swaps two.
#include <QList>
#include "video_defs.h"

class QGridLayout;
class QWidget;

class LayoutManager
{
public:
    explicit LayoutManager(QGridLayout* grid);

    void SetPaneList(const QList<QWidget*>& panes);
    void SetLayout(VIDEO_LAYOUT_E layout, bool force);
    void Relayout();
    void MaximizePane(int pane);
    void SwapPanes(QWidget* src, QWidget* dst);
    // Smallest of the layouts of 1, 4, 9, 16, 25, 32, 36 and 64 panes holding count panes.
    static VIDEO_LAYOUT_E GetLayoutByCount(int count);

    int GetCurLayout() const { return m_nCurLayout; }
    int GetShowCount() const { return m_nShowCount; }
    const QList<QWidget*>& GetPaneList() const { return m_listPane; }

private:
    int m_nCurLayout = VIDEO_LAYOUT_NONE;
    QList<QWidget*> m_listPane;
    QGridLayout* m_pGrid = nullptr;
    int m_nShowCount = 0;
};
