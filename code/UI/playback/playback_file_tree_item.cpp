/*
 * Implements the tree node: it deletes its children on destruction or removal, finds its row by
 * searching its parent's list, and turns its bean into column text. Heading items show their text
 * only in column 0. Record items show start time, span and type in columns 0 to 2.
 */
#include "playback_file_tree_item.h"
#include "CCommonUtil.h"
#include <QObject>

FileTreeItem::FileTreeItem(FileTreeItem* parent) : m_pParent(parent)
{
}

FileTreeItem::~FileTreeItem()
{
    qDeleteAll(m_children);
}

void FileTreeItem::AppendChild(FileTreeItem* child)
{
    m_children.append(child);
}

void FileTreeItem::PrependChild(FileTreeItem* child)
{
    m_children.prepend(child);
}

void FileTreeItem::RemoveChild(FileTreeItem* child)
{
    // A pointer that is not in this list is neither removed nor deleted.
    if (m_children.removeOne(child))
        delete child;
}

FileTreeItem* FileTreeItem::Child(int row) const
{
    // An out-of-range row yields null rather than asserting.
    return row >= 0 && row < m_children.size() ? m_children.at(row) : nullptr;
}

int FileTreeItem::Row() const
{
    if (!m_pParent)
        return 0;
    // Linear search; it gives -1 if this node is missing from its parent's list.
    return m_pParent->m_children.indexOf(const_cast<FileTreeItem*>(this));
}

QString FileTreeItem::SpanText(qint64 seconds)
{
    auto two = [](qint64 v) { return v < 10 ? QStringLiteral("0%1").arg(v) : QString::number(v); };
    // Integer division and modulo split the span; for example 3725 gives "01:02:05" and 360000
    // gives "100:00:00".
    return two(seconds / 3600) + QLatin1Char(':') + two(seconds % 3600 / 60) + QLatin1Char(':') + two(seconds % 60);
}

QVariant FileTreeItem::Data(int column) const
{
    if (m_oBean.nItemType != 0)
        return column == 0 ? QVariant(m_oBean.strText) : QVariant();
    const CRecordBean& r = m_oBean.oRecord;
    switch (column) {
    case 0:
        return QString::fromStdString(CCommonUtil::GetLocalTimeString(r.beginTime));
    case 1:
        return SpanText(qint64(r.endTime) - qint64(r.beginTime));
    case 2:
        return r.recordType == 1 ? QObject::tr("Alarm") : QObject::tr("General");
    default:
        return QVariant();
    }
}
