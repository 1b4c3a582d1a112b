#pragma once

#include "calculator/calculations.h"
#include "calculator/output_voltage_list.h"
#include "calculator/tables.h"
#include "window/form_runtime.h"
#include "window/named_controls.h"

#include <QWidget>

#include <optional>
#include <string>
#include <string_view>

// Form1 is the calculator's one window. It builds its controls from the
// stored description and binds each user action to one handler. A handler
// reads the texts it needs from the controls and the hidden fields, hands
// them to the core (calculator/), and applies the outcome: new captions,
// texts, list entries, visible pictures, the default button, a message and
// where the focus goes. Handlers never call one another, and they run one at
// a time: while the Uout list is being filled, the window repaints between
// entries, but every further action waits until the fill and its handler
// have ended. Everything the window knows lives in its controls and in four
// hidden texts; the core never sees a widget.
class Form1 : public QWidget, private calculator::ListFillTarget {
    Q_OBJECT

public:
    // Texts the window holds but never shows; no key or click reaches them.
    struct HiddenFields {
        std::string Ub{calculator::StartUpVoltageType.ubText}; // the chosen voltage type's nominal voltage
        std::string Text1; // the computed Uout, two decimals
        std::string Text2 = "Text2"; // the working text of a list fill
        std::string Text3; // the computed R, whole ohms
    };

    explicit Form1(QWidget* parent = nullptr);

    const HiddenFields& Hidden() const { return hidden_; }

    // One handler per binding.
    void Form_Load();
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Uout_Click();
    void RR_Click();
    void VoltageOption_Click(const calculator::VoltageType& row);
    void CurrentOption_Click(const calculator::CurrentType& row);

signals:
    // The program ends: Exit, or the window was closed.
    void ended();

protected:
    // Bound to a text typed into a list, which these lists refuse: the
    // running program never raises them, and only the tests call them.
    void Uout_Change();
    void RR_Change();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AddItem(const std::string& text) override;
    void HandlePendingEvents() override;

    void ChooseVoltageType(const calculator::VoltageType& row);
    void ChooseCurrentType(const calculator::CurrentType& row);
    void End();
    // The shared steps of the handlers.
    void uoutChosen();
    void resistorChosen();
    void reportRejectedInput(const std::optional<std::string>& message, std::optional<calculator::FocusTarget> focus);

    void build();
    void setUpWindow();
    void createControls();
    void bind();
    template <class Signal, class Handler>
    void bind(std::string_view control, Signal signal, Handler handler);
    window::DropDownList* focusTarget(calculator::FocusTarget target) const;

    window::Reactions reactions_;
    window::ButtonRoles roles_;
    window::WindowKeys keys_;
    window::FixedSize fixedSize_;
    HiddenFields hidden_;
    bool shownBefore_ = false;
    window::NamedControls controls_;

    window::DropDownList* Uout = nullptr;
    window::DropDownList* RR = nullptr;
    window::Label* Label4 = nullptr;
    window::Label* Label7 = nullptr;
    window::Label* Label8 = nullptr;
    window::Label* Label9 = nullptr;
    window::CommandButton* Command1 = nullptr;
    window::CommandButton* Command2 = nullptr;
};
