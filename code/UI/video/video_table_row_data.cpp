/*
 * Creates a route row's widgets without parents. Each time the preset combo emits showPresetList,
 * the row refills the combo from the service for channel m_chn.
 */
#include "video_table_row_data.h"
#include "CServiceManager.h"
#include "custom_edit.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "video_preset_cmb_in_tab_wgt.h"
#include <QCheckBox>
#include <QListView>

TableRowData::TableRowData()
{
    m_pCheck = new QCheckBox;
    m_pCheck->setChecked(false);
    m_pPreset = new PresetCmbInTabWgt;
    m_pPreset->setEnabled(true);
    m_pPreset->setView(new QListView(m_pPreset));
    connect(m_pPreset, &PresetCmbInTabWgt::showPresetList, this, &TableRowData::getPresetList);
    m_pDwell = new CustomEdit;
    m_pDwell->SetNumRange(1800, 5);
    m_pDwell->setText(QStringLiteral("10"));
    m_pOperation = new QWidget;
}

void TableRowData::FillPresetCombo(const std::list<CResourceBean>& presets)
{
    m_pPreset->clear();
    for (const CResourceBean& p : presets)
        m_pPreset->addItem(QString::number(p.number) + QLatin1Char('[') + QString::fromStdString(p.name) + QLatin1Char(']'),
                           int(p.number));
    // Index -1 leaves the combo blank, so no preset is picked until the user chooses one.
    m_pPreset->setCurrentIndex(-1);
}

void TableRowData::getPresetList()
{
    m_pPreset->clear();
    std::list<CResourceBean> presets;
    const int r = CServiceManager::GetInstance()->PtzGetPresetList(m_chn, presets);
    if (r != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
    FillPresetCombo(presets);
}
