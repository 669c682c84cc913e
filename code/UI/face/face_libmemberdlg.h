#pragma once
// Edits one stored member of a face library (the photo is shown, never changed).
#include "dialog_ex.h"
#include "svc_rec_face.h"
#include <QDate>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FaceLibMemberDlg : public DialogEx
{
    Q_OBJECT
public:
    FaceLibMemberDlg(qint64 libId, const CFaceInfo& info, QWidget* parent = nullptr);
    ~FaceLibMemberDlg() override;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    void InitIdTypes();
    void ShowFaceInfo(const CFaceInfo& info);

    static constexpr int kPropertySlots = 5;

    qint64 m_nLibId = -1;
    QDate m_shownBirth; // the date the fill showed
    CFaceInfo m_oInfo;
    QLabel* labelPic = nullptr;
    QLineEdit* oName = nullptr;
    QRadioButton* radioMale = nullptr;
    QRadioButton* radioFemale = nullptr;
    QDateEdit* oBirth = nullptr;
    QLineEdit* oCountry = nullptr;
    QLineEdit* oProvince = nullptr;
    QLineEdit* oCity = nullptr;
    QComboBox* comboIdType = nullptr;
    QLineEdit* oIdNo = nullptr;
    QLabel* labelProperty[kPropertySlots] = {}; // custom attribute slots 1 to 5
    QLineEdit* oProperty[kPropertySlots] = {};
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};
