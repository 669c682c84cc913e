#pragma once
// Chooser of an acknowledging user: filled anew each time its pop-up opens with the users the
// logged-in user may see (lower ranks and himself).
#include <QComboBox>

class UserComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit UserComboBox(QWidget* parent = nullptr);

    void showPopup() override;
    // Fills the entries as the pop-up does; false (and no entry) when the service refuses.
    bool Reload();
};
