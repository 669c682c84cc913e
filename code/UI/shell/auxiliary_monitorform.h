/*
 * Declares the auxiliary monitor window. The owner drives it through AddPage, ShowTab and the tab
 * queries, and hears back through delete_aux_screen on close and dragTab_out when one of its tabs
 * is dragged out.
 */
#pragma once
// Auxiliary monitor window holding pages dragged out of a tab bar.
#include "page_form.h"
#include <QVector>
#include <QWidget>

class CCustomTabWidget;
class FrameCentral;

class AuxiliaryMonitorForm : public QWidget
{
    Q_OBJECT
public:
    AuxiliaryMonitorForm(const QVector<PageForm*>& pages, QWidget* parent = nullptr);
    void AddPage(int page);
    bool ShowTab(int page, bool append, bool bringToFront);
    int GetCurrentTab() const;
    QList<int> GetTabIds() const;

public slots:
    void close_slot();
    void OnVideoFullScreen(bool full);

signals:
    void delete_aux_screen(quintptr hWnd);
    void dragTab_out(TAB_PAGE_E page);

private:
    CCustomTabWidget* m_tabs = nullptr;
    FrameCentral* m_body = nullptr;
};
