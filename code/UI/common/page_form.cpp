/*
 * Gives OpenPage and ClosePage empty defaults for pages needing neither.
 */
#include "page_form.h"

PageForm::PageForm(QWidget* parent) : WaitTaskWidget(parent, true, false) {}

void PageForm::OpenPage() {}

void PageForm::ClosePage() {}
