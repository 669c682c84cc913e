/*
 * The bar is a QLabel holding a row layout of buttons, the pages sit in a stacked layout on a
 * container widget, and m_nCurrent records the selected tab.
 */
#pragma once
// Light second-level tab container: a bar of checkable buttons over a stack of pages.
#include <QList>
#include <QWidget>
#include <QWidget>

class CSubTabButton;
class QHBoxLayout;
class QLabel;
class QStackedLayout;

class CSubTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CSubTabWidget(QWidget* parent = nullptr);
    ~CSubTabWidget() override;

    void AddTab(const QString& title, QWidget* page);
    void SetCurrentTab(int index);
    void SetCurrentWidget(QWidget* page);
    int GetCurrentTab() const;
    QWidget* GetWidget(int index) const;
    void RemoveAllTabs();

signals:
    // Emitted only for button presses, with the pressed index; SetCurrentTab alone does not emit
    // it.
    void sendTabIndex(int);

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void on_tabbar_clicked(int nIndex);

private:
    // Button i belongs to page i of m_pPages.
    QList<CSubTabButton*> m_listButtons;
    QLabel* m_pBar = nullptr;
    QHBoxLayout* m_pBarLayout = nullptr;
    QWidget* m_pContainer = nullptr;
    QStackedLayout* m_pPages = nullptr;
    int m_nCurrent = -1; // no tab yet
};
