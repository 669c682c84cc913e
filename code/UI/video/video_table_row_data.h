#pragma once
// One point row of the patrol route editor: check box, preset list, dwell field and the cell
// of its go-to-preset button. The widgets belong to the table once the row is inserted.
#include <QObject>
#include <list>
#include "svc_rec_ptz.h"

class CustomEdit;
class PresetCmbInTabWgt;
class QCheckBox;
class QWidget;

class TableRowData : public QObject
{
    Q_OBJECT
public:
    TableRowData();

    // Fills the preset list (number[name], the number as data), nothing selected.
    void FillPresetCombo(const std::list<CResourceBean>& presets);

    QCheckBox* m_pCheck = nullptr;
    PresetCmbInTabWgt* m_pPreset = nullptr;
    CustomEdit* m_pDwell = nullptr;
    QWidget* m_pOperation = nullptr;
    CHN_ID m_chn = -1;

public slots:
    void getPresetList();
};
