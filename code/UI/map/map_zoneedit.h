#pragma once
// "Add Map": creates or changes a top-level map or a hot zone (name, picture, icon colour).
#include "dialog_ex.h"
#include "svc_rec_emap.h"

class CustomEdit;
class MapPicManage;
class QComboBox;
class QPushButton;

class MapZoneEdit : public DialogEx
{
    Q_OBJECT
public:
    MapZoneEdit(CEmapPointBean& element, QWidget* parent = nullptr);

    MapPicManage* PicList() const { return m_picList; }

private slots:
    void on_okBtn_clicked();
    void on_cancleBtn_clicked();

private:
    CEmapPointBean m_element;
    bool m_add = false;
    MapPicManage* m_picList = nullptr;
    CustomEdit* m_nameEdit = nullptr;
    QComboBox* m_colorBox = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
};
