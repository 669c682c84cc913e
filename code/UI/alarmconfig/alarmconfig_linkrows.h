#pragma once
// Shared form and row handling of the live-view, preset and alarm-output action lists.
#include "svc_types.h"
#include <QList>
#include <QString>
#include <functional>

class DevicePanel;
class QCheckBox;
class QFrame;
class QPushButton;
class QTableWidget;
class QWidget;

namespace linkrows {

// Widgets of one action list's form.
struct Form
{
    QFrame* line = nullptr;
    DevicePanel* oTree = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QFrame* frame = nullptr;
    QTableWidget* oTable = nullptr;
};

constexpr int kMaxRows = 16;
constexpr int kMaxPerPlan = 256;

// Lays out the tree, the add button and the table in `owner`; connects the buttons by name and
// then gives them the style-sheet names.
Form* Build(QWidget* owner, DevicePanel* tree, const QStringList& headers, const QList<int>& widths, bool centreHeader);

// The table's channel of a row (column 1, Qt::UserRole); false when the row has no channel item.
bool RowChannel(const QTableWidget* table, int row, CHN_ID& channel);

// Puts an unchecked box into column 0 and, when the service knows the channel, its name into
// column 1; false when the channel cannot be read.
bool MakeRow(QTableWidget* table, int row, CHN_ID channel);

// Adds the tree's checked channels not yet listed, within 16 rows and 256 actions of the kind
// per plan; otherCount asks the host for the plan's other actions of the kind.
void AddChecked(DevicePanel* tree, QTableWidget* table, const std::function<qint32()>& otherCount,
                const std::function<void(int row, CHN_ID channel)>& addRow, const QString& rowLimitText,
                const QString& planLimitText);

// Header click on column 0: uncheck all when every row is checked, else check all.
void CheckAll(QTableWidget* table, int col);
// Removes the checked rows.
void DeleteChecked(QTableWidget* table);
// Empties the table.
void Clear(QTableWidget* table);

} // namespace linkrows
