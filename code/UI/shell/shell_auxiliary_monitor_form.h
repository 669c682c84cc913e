/*
 * Declares the frameless window that shows module pages outside the main window. Its tab methods
 * forward to the title bar's tab widget, and its signals report removal requests and tabs dragged
 * out.
 */
#pragma once
// Separate frameless window showing module pages outside the main window.
#include "page_form.h"
#include "wait_taskwidget.h"
#include <functional>

class AuxiliaryTitleForm;
class CCustomTabWidget;
class FrameCentral;

class AuxiliaryMonitorForm : public WaitTaskWidget
{
    Q_OBJECT
public:
    // maker: makes a page still null in pages when it is first opened here.
    AuxiliaryMonitorForm(QWidget* pages[18], QWidget* parent, std::function<QWidget*(int)> maker = {});
    ~AuxiliaryMonitorForm() override;

    void AddPage(TAB_PAGE_E id);
    bool ShowTab(TAB_PAGE_E id, bool append, bool bringToFront);
    void CloseTab(TAB_PAGE_E id);
    QList<int> GetTabIds() const;
    TAB_PAGE_E GetCurrentTab() const;
    AuxiliaryTitleForm* Title() const { return m_title; }
    CCustomTabWidget* Tabs() const;

public slots:
    void showMax(bool max);
    void close_slot();
    void OnAuxShutdown();
    void OnVideoFullScreen(bool full);

signals:
    // Carries the native window id so the receiver can tell which auxiliary window asks to be
    // removed.
    void delete_aux_screen(quintptr hWnd);
    void dragTab_out(TAB_PAGE_E page);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Set by showMax; resizeEvent keeps the window on the available area only while this is true.
    bool m_maximised = false;
    AuxiliaryTitleForm* m_title = nullptr;
    FrameCentral* m_central = nullptr;
    QPoint m_normalPos;
    // Size of the window before maximising, stored at origin 0,0; m_normalPos holds the position.
    QRect m_normalSize;
};
