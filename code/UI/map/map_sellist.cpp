/*
 * Shows each chosen map element as a ticked row and records which ones stay ticked and which of
 * two buttons closed the dialog. The caller reads the result from m_ids and m_action after exec.
 * The constructor fills the list and puts every element id into m_ids. Each button first strips
 * unticked ids, then sets the action and accepts. When the dialog closes any other way, m_action
 * stays 2 and m_ids still lists every element.
 */
#include "map_sellist.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "common_txt_rc.h"
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

MapSelList::MapSelList(QList<CEmapPointBean>& elements, QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("MapSelList"));
    resize(375, 394);
    auto* box = new QVBoxLayout(this);
    box->setObjectName(QStringLiteral("verticalLayout"));
    box->setSpacing(20);
    box->setContentsMargins(14, 40, 14, 20);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setDropIndicatorShown(false);
    m_list->setIconSize(QSize(24, 24));
    box->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addStretch(1);
    m_btnLive = new QPushButton(tr("Live View"), this);
    m_btnLive->setObjectName(QStringLiteral("btnLive"));
    m_btnPlayback = new QPushButton(tr("Playback"), this);
    m_btnPlayback->setObjectName(QStringLiteral("btnPlayback"));
    row->addWidget(m_btnLive);
    row->addWidget(m_btnPlayback);
    box->addLayout(row);
    // Auto-connection matches on_btnLive_clicked and on_btnPlayback_clicked by the object names
    // btnLive and btnPlayback, so it must run before the renames below. The connections it makes
    // survive the renaming.
    QMetaObject::connectSlotsByName(this);
    m_btnLive->setObjectName(QStringLiteral("btnOk"));
    m_btnPlayback->setObjectName(QStringLiteral("btnStep"));

    m_action = 2;
    for (const CEmapPointBean& e : elements) {
        // The 64-bit element id is cut to int. It is stored as the item's type so that
        // CollectCheckedIds can map a row back to its entry in m_ids.
        const int id = int(e.id);
        auto* item = new QListWidgetItem(m_list, id);
        item->setText(QString::fromStdString(e.name));
        // Non-zero types get the hot-area icon. A type of 0 gets its channel's icon, but only when
        // the lookup by linkId succeeds; otherwise the row has no icon.
        if (e.type != 0) {
            item->setIcon(QIcon(QStringLiteral(":/pic/minibtn/hot_area.png")));
        } else {
            CChannelBean chn;
            if (CServiceManager::GetInstance()->GetChnInfo(e.linkId, chn) == 0)
                item->setIcon(QIcon(TxtRc::GetChannelIcon(chn, false)));
        }
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // Every row starts ticked and m_ids starts with every id, so pressing a button without
        // unticking anything returns all of them.
        item->setCheckState(Qt::Checked);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_ids.append(id);
    }
}

void MapSelList::CollectCheckedIds()
{
    if (m_list->count() == 0)
        return;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        if (!item) {
            QV_LOG(4, QStringLiteral("pItem is null"));
            continue;
        }
        // removeAll drops every copy of the id. If two elements share the same low 32 bits,
        // unticking either one removes both.
        if (item->data(Qt::CheckStateRole).toInt() != Qt::Checked)
            m_ids.removeAll(item->type());
    }
}

void MapSelList::on_btnLive_clicked()
{
    CollectCheckedIds();
    // The action is set after the ids are collected. Both buttons leave the same m_ids and differ
    // only in this value.
    m_action = 0;
    accept();
}

void MapSelList::on_btnPlayback_clicked()
{
    CollectCheckedIds();
    m_action = 1;
    accept();
}
