#include "window/screen_readers.h"

#include "window/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace window {

namespace {

// A line is a separator with no name: inside a frame Qt would otherwise name
// it after the frame's caption.
class LineAccessible : public QAccessibleWidget {
public:
    explicit LineAccessible(QWidget* line)
        : QAccessibleWidget(line, QAccessible::Separator)
    {
    }
    QString text(QAccessible::Text) const override { return {}; }
};

// An option button whose toggle action chooses it as a click does: Qt's own
// toggles the check alone, so that the window's choice would not follow.
class OptionAccessible : public QAccessibleWidget {
public:
    explicit OptionAccessible(OptionButton* option)
        : QAccessibleWidget(option, QAccessible::RadioButton)
        , option_(option)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        const QString name = option_->accessibleName();
        return name.isEmpty() ? QString(option_->text()).remove(QLatin1Char('&')) : name;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option_->isChecked();
        return state;
    }
    QStringList actionNames() const override { return QStringList(toggleAction()) + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override
    {
        if (action == toggleAction() || action == pressAction()) {
            if (option_->isEnabled())
                option_->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    OptionButton* const option_;
};

QAccessibleInterface* accessibleControl(const QString&, QObject* object)
{
    if (auto* line = dynamic_cast<Line*>(object))
        return new LineAccessible(line);
    if (auto* option = dynamic_cast<OptionButton*>(object))
        return new OptionAccessible(option);
    return nullptr;
}

} // namespace

void InstallScreenReaderSupport()
{
    QAccessible::installFactory(accessibleControl);
}

void PrepareForScreenReaders(QWidget& window)
{
    for (Frame* frame : window.findChildren<Frame*>())
        frame->setAccessibleName(frame->title());
    // Qt exports a label's buddy as the list's labelled-by relation, and
    // keeps the list's own name its chosen text, so both are read.
    for (DropDownList* list : window.findChildren<DropDownList*>()) {
        Label* before = nullptr;
        for (QObject* sibling : list->parentWidget()->children()) {
            auto* const label = dynamic_cast<Label*>(sibling);
            if (!label || label->geometry().right() >= list->geometry().left()
                || label->geometry().bottom() < list->geometry().top()
                || label->geometry().top() > list->geometry().bottom())
                continue;
            if (!before || label->geometry().right() > before->geometry().right())
                before = label;
        }
        if (before)
            before->setBuddy(list);
    }
}

} // namespace window
