#pragma once
// Base of the alarm configuration list tabs: a tool bar of icon buttons with a search box over a
// table of ticked rows; the header's tick column ticks all, the search box filters the rows.
#include <QModelIndex>
#include <QWidget>

class AlarmConfigCheckModel;
class CustomIconBtn;
class QFrame;
class QHBoxLayout;
class SearchEdit;
class TableViewEx;

class AlarmConfigListPage : public QWidget
{
    Q_OBJECT
public:
    // Hook of the page's refresh; does nothing.
    void RefreshPage();

    QFrame* ToolPanel = nullptr;
    CustomIconBtn* btnAdd = nullptr;
    CustomIconBtn* btnEdit = nullptr;
    CustomIconBtn* btnDel = nullptr;
    SearchEdit* oSearchEdit = nullptr;
    TableViewEx* oTableView = nullptr;

protected:
    AlarmConfigListPage(const char* name, const QSize& size, QWidget* parent);

    // A tool bar button after the ones before it; icon names the "<icon>_normal.png" and
    // "<icon>_active.png" pictures.
    CustomIconBtn* AddToolButton(const char* name, const QString& text, const char* icon);
    // Puts the search box and the table under the buttons and connects the slots by name.
    void FinishLayout();
    // Shows the model in the table and follows the header, the hovered row and the search box.
    void SetModel(AlarmConfigCheckModel* model);
    void SetColumnWidths();

private slots:
    void onAlarmTableViewHeaderClicked(int column);
    void mouseEnterEncView(QModelIndex index);
    void onFilter(QString str);

private:
    QHBoxLayout* m_pToolLayout = nullptr;
    AlarmConfigCheckModel* m_pCheckModel = nullptr;
};
