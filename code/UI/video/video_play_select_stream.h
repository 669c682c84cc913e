#pragma once
// "Select Stream": the operator picks the main, sub or third stream of a camera.
#include "dialog_ex.h"

class QComboBox;

class PlaySelectStream : public DialogEx
{
    Q_OBJECT
public:
    explicit PlaySelectStream(QWidget* parent = nullptr);
    ~PlaySelectStream() override;

    // The chosen stream: 0 main, 1 sub, 2 third.
    int GetSelStream() const;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    struct Form;
    Form* m_pForm = nullptr;
};
