/*
 * Table model over a member list the page owns, read through a pointer so the page can refill the
 * list and then call Refresh. It has twelve columns: a check box, the personal fields, five custom
 * attribute columns and an operation column that the view's delegate paints. Check marks are
 * stored as face ids, not rows, so they follow their members when reordering swaps rows.
 */
#include "face_libmembermodel.h"
#include "face_libform.h"
#include <QTableView>

FaceLibMemeberModel::FaceLibMemeberModel(QTableView* view, QList<CFaceInfo>* members, QObject* parent)
    : ModelEx(view, parent)
    , m_pMembers(members)
{
    // The five attribute headers start empty until SetHeader replaces the list.
    m_listHeader << tr("√") << tr("Name") << tr("Gender") << tr("Date of Birth") << tr("Native Place") << tr("ID No.")
                 << QString() << QString() << QString() << QString() << QString() << tr("Operation");
}

int FaceLibMemeberModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_pMembers)
        return 0;
    return m_pMembers->size();
}

int FaceLibMemeberModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 12;
}

QVariant FaceLibMemeberModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pMembers || index.row() >= m_pMembers->size())
        return QVariant();
    const CFaceInfo& m = m_pMembers->at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return QString();
        case 1:
            return QString::fromStdString(m.strName);
        case 2:
            return FaceLibForm::GenderText(m.nGender != 0);
        case 3:
            return QString::fromStdString(m.strBirthday);
        case 4:
            return QStringLiteral("%1 %2 %3")
                .arg(QString::fromStdString(m.strCountry), QString::fromStdString(m.strProvince),
                     QString::fromStdString(m.strCity));
        case 5:
            return QString::fromStdString(m.strIdNo);
        case 6:
        case 7:
        case 8:
        case 9:
        case 10: {
            // Columns 6 to 10 read attribute ids 1 to 5; for example column 8 looks up id 3, and a
            // member without that id shows nothing.
            auto it = m.mapProperty.find(index.column() - 5);
            return it == m.mapProperty.end() ? QVariant() : QVariant(QString::fromStdString(it->second));
        }
        default:
            return QVariant();
        }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::CheckStateRole:
        if (index.column() == 0)
            return m_checkedIds.contains(m.lFaceId) ? Qt::Checked : Qt::Unchecked;
        return ModelEx::data(index, role);
    case Qt::UserRole:
        // UserRole gives the member's face id in any column.
        return qlonglong(m.lFaceId);
    default:
        return ModelEx::data(index, role);
    }
}

bool FaceLibMemeberModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    // Other roles and columns report success without storing anything, so only the check column is
    // editable.
    if (role != Qt::CheckStateRole || index.column() != 0 || !m_pMembers || index.row() >= m_pMembers->size())
        return true;
    const qint64 id = m_pMembers->at(index.row()).lFaceId;
    if (value.toInt() == Qt::Unchecked)
        m_checkedIds.removeOne(id);
    else
        m_checkedIds.append(id);
    emit dataChanged(index, index);
    return true;
}

void FaceLibMemeberModel::ToggleAllChecked()
{
    const int rows = m_pMembers ? m_pMembers->size() : 0;
    // Compares counts only: with 5 rows and 5 checked ids, every row is taken as checked and all
    // marks are cleared; otherwise the list is rebuilt from the shown rows, so hidden rows end up
    // unchecked.
    const bool allChecked = m_checkedIds.size() == rows;
    m_checkedIds.clear();
    if (!allChecked) {
        for (int r = 0; r < rows; ++r)
            if (!m_pView || !m_pView->isRowHidden(r))
                m_checkedIds.append(m_pMembers->at(r).lFaceId);
    }
    Refresh();
}

void FaceLibMemeberModel::OnChangePos(int a, int b)
{
    if (!m_pMembers || a < 0 || b < 0 || a >= m_pMembers->size() || b >= m_pMembers->size())
        return;
    // Swaps two members in the page's own list; a pair with an index out of range is ignored.
    m_pMembers->swapItemsAt(a, b);
}

void FaceLibMemeberModel::ReorderRows(const std::vector<int>& order)
{
    // Each pair that Swaps hands over is swapped in the member list through OnChangePos.
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool FaceLibMemeberModel::MovesRows() const
{
    return true;
}
