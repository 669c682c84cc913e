#pragma once
// "Hot Spot Info": renames a hot spot and changes its colour; owns the element colour table.
#include "dialog_ex.h"
#include "svc_rec_emap.h"
#include <QColor>

class CustomEdit;
class QComboBox;
class QLineEdit;
class QPushButton;

class MapPointEdit : public DialogEx
{
    Q_OBJECT
public:
    MapPointEdit(const CEmapPointBean& point, QWidget* parent = nullptr);

    // Name of a colour code (any code outside 0-6 is Green).
    static QString GetColorText(int colorCode);
    // Border, fill, selected border and selected fill of a colour code.
    static void GetColors(int colorCode, QColor& border, QColor& fill, QColor& selectedBorder, QColor& selectedFill);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    CEmapPointBean m_point;
    CustomEdit* m_nameEdit = nullptr;
    QLineEdit* m_chnEdit = nullptr;
    QComboBox* m_colorBox = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
};
