#pragma once
// Control tables of device channels (alarm points, doors, alarm outputs): a check column, the
// channel's id under the user role of its name, state cells and a cell of two action buttons;
// and the split form that shows such a table beside a device tree.
#include <QString>
#include <QStringList>
#include <functional>
#include <list>

class CBatchTaskResult;
class CustomIconBtn;
class QHBoxLayout;
class QObject;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTableWidgetItem;
class QVBoxLayout;
class QWidget;

class ChannelCtrlTable
{
public:
    // A button: object name, text or tool tip, and for a bar button its normal and hover icons.
    struct Button
    {
        QString name;
        QString text;
        QString normalIcon;
        QString hoverIcon;
    };

    // One state of a channel: its value, text and icon, and the row button that sets it (hidden
    // while the channel is in that state).
    struct Toggle
    {
        int state = 0;
        QString text;
        QString icon;
        Button action;
    };

    // The widgets of the split form.
    struct Split
    {
        QVBoxLayout* outer = nullptr;
        QSplitter* splitter = nullptr;
        QWidget* left = nullptr;
        QVBoxLayout* leftLayout = nullptr;
        QPushButton* deviceBar = nullptr;
        QWidget* right = nullptr;
        QVBoxLayout* rightLayout = nullptr;
        QHBoxLayout* commands = nullptr;
        CustomIconBtn* first = nullptr;
        CustomIconBtn* second = nullptr;
    };

    // Lays out form: the "Device" bar over panel on the left; the two command buttons over
    // table on the right, whose columns get headers (check, name, device, online state,
    // channel state, operation). panel and table are taken into the layout.
    static Split BuildSplitForm(QWidget* form, QWidget* panel, QTableWidget* table, const Button& first,
                                const Button& second, const QString& stateHeader);

    static bool IsOnline(int status);

    // Columns 0 to 3 of row: a check box, the name holding id, the device, the online state.
    static void SetChannelCells(QTableWidget* table, int row, const QString& name, qint64 id, const QString& device,
                                bool online);
    // A state cell: text, and an icon unless icon is empty.
    static void SetStateCell(QTableWidget* table, int row, int column, const QString& text, const QString& icon);
    // An action cell of two buttons (name and tool tip each); first and second receive them.
    static void SetActionCell(QTableWidget* table, int row, int column, const Button& firstSpec,
                              const Button& secondSpec, QPushButton** first, QPushButton** second);
    // A whole row (columns 0 to 5): the channel cells and, when online, the state cell (the
    // text of the toggle matching state, else "--") and the toggles' buttons, which firstButton
    // and secondButton receive (null when offline).
    static void SetToggleRow(QTableWidget* table, int row, const QString& name, qint64 id, const QString& device,
                             bool online, int state, const Toggle& first, const Toggle& second,
                             QPushButton** firstButton, QPushButton** secondButton);

    // The item in column of the row whose action cell holds button; null when there is none
    // (an invalid row logged at rowLogLevel, a missing item with noItemLog at level 4).
    static QTableWidgetItem* ItemOfActionButton(QTableWidget* table, QObject* button, int column, int rowLogLevel,
                                                const char* noItemLog);
    // The ids in column of the rows whose check box in column 0 is ticked, in row order.
    static std::list<long long> CheckedIds(QTableWidget* table, int column);

    // Runs command over one row per id and reports it in the pop-up window: a refused call by
    // its code's text, else the rows' results (successes too when showSuccess).
    static void RunBatch(const std::list<long long>& ids, const std::function<int(std::list<CBatchTaskResult>&)>& command,
                         bool showSuccess);
};
