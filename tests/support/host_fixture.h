// The main window on a scripted desktop, for the host's switches, its macro
// file and starting and closing the host.
#pragma once
#include <memory>

#include "platform/desktop.h"
#include "support/main_form_fixture.h"

namespace kfk::test {

class HostTest : public MainFormTest {
protected:
    ScriptedDesktop* desktop = nullptr;
    void SetUp() override {
        MainFormTest::SetUp();
        auto d = std::make_unique<ScriptedDesktop>();
        desktop = d.get();
        SetDesktop(std::move(d));
    }
    void TearDown() override {
        MainFormTest::TearDown();
        SetDesktop(nullptr);
    }
};

}  // namespace kfk::test
