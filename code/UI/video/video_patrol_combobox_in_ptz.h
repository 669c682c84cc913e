#pragma once
// Patrol list of the PTZ panel: asks for its entries to be read again each time it opens.
#include <QComboBox>

class PatrolComboBoxInPtz : public QComboBox
{
    Q_OBJECT
public:
    explicit PatrolComboBoxInPtz(QWidget* parent = nullptr);
    void showPopup() override;

signals:
    void showPatrolList();
};
