/*
 * Line edit set at construction to the any-text rule with 1 to 128 characters.
 */
#include "dev_addredit.h"

DevAddrEdit::DevAddrEdit(QWidget* parent)
    : CustomEdit(parent)
{
    SetRule(EDIT_RULE_ANY, 128, 1);
}
