// What a screen reader reads from real windows through MSAA, asked in the
// program's own process (tests/wine/access_gui.sh asks from another one):
// the client object of a form lists its controls with the names, roles and
// states of the widgets' accessible tree, a list view its rows. And the
// repaint when the system's colours change (WM_SYSCOLORCHANGE), which
// another process cannot cause under Wine.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <oleacc.h>

#include "platform/widgets/accessible.h"
#include "support/win32_demo_fixture.h"

namespace kfk {
namespace {

class Win32AccessibleTest : public test::Win32DemoTest {
protected:
    Win32AccessibleTest() : Win32DemoTest(60) {}
    void SetUp() override {
        Win32DemoTest::SetUp();
        // The accessible objects are COM objects, so this thread enters an apartment before a test
        // asks for one.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    }

    // Returns a reference that the caller must release, or null when the window gives no object.
    static IAccessible* ClientObject(HWND hwnd) {
        IAccessible* object = nullptr;
        if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&object))))
            return nullptr;
        return object;
    }
    // MSAA addresses a part of an object by a VT_I4 variant: CHILDID_SELF, which is 0, means the
    // object itself, and its children count from 1.
    static VARIANT Id(long id) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = id;
        return v;
    }
    // Gives an empty string both on failure and when the object has no name, as get_accName then
    // returns something other than S_OK. The BSTR belongs to the caller and is freed here after
    // copying; the cast holds because wchar_t has 16 bits on Windows.
    static u16 Name(IAccessible* object, long id) {
        BSTR b = nullptr;
        if (object->get_accName(Id(id), &b) != S_OK || !b) return u16();
        u16 s(reinterpret_cast<const char16_t*>(b), SysStringLen(b));
        SysFreeString(b);
        return s;
    }
    // Takes the getter as a member pointer, so that role and state share one reader. A role may
    // also come as a string, so any answer that is not VT_I4 gives -1.
    static LONG Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), IAccessible* object, long id) {
        VARIANT v;
        VariantInit(&v);
        if ((object->*get)(Id(id), &v) != S_OK || v.vt != VT_I4) return -1;
        return v.lVal;
    }
};

TEST_F(Win32AccessibleTest, TheFormsClientObjectListsItsControlsWithTheirNamesRolesAndRows) {
    auto& d = ShowDemo();
    // The focus has to arrive before anything is asked, since the last part of the test expects
    // the form to report ListView2 as focused.
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == WindowOf(*d.ListView2); }, 2000));
    IAccessible* form = ClientObject(WindowOf(d.Form));
    ASSERT_NE(form, nullptr);
    const std::vector<TControl*> controls = AccessibleChildren(d.Form);
    long count = 0;
    ASSERT_EQ(form->get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, static_cast<long>(controls.size()));
    for (long id = 1; id <= count; ++id) {
        // Child ids start at 1 and the vector at 0, so id 1 is controls[0]; the form must list its
        // children in the order of AccessibleChildren.
        const TControl& c = *controls[static_cast<size_t>(id - 1)];
        IDispatch* dispatch = nullptr;
        ASSERT_EQ(form->get_accChild(Id(id), &dispatch), S_OK) << c.Name;
        IAccessible* child = nullptr;
        // QueryInterface adds a reference of its own, so the IDispatch can be released at once
        // while child stays valid.
        ASSERT_EQ(dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child)), S_OK);
        dispatch->Release();
        EXPECT_EQ(Name(child, CHILDID_SELF), DescribeControl(c).Name) << c.Name;
        // Without this check, a control nameless on both sides would pass the comparison above.
        EXPECT_FALSE(Name(child, CHILDID_SELF).empty()) << c.Name;
        child->Release();
    }
    // The combo box takes its label's name; the button its caption; both without "&".
    IAccessible* combo = ClientObject(WindowOf(*d.ComboBox1));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(Name(combo, CHILDID_SELF), u"キー(K)");
    EXPECT_EQ(Number(&IAccessible::get_accRole, combo, CHILDID_SELF), ROLE_SYSTEM_COMBOBOX);
    combo->Release();
    IAccessible* button = ClientObject(WindowOf(*d.Button1));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Name(button, CHILDID_SELF), u"ボタン(B)");
    EXPECT_EQ(Number(&IAccessible::get_accRole, button, CHILDID_SELF), ROLE_SYSTEM_PUSHBUTTON);
    button->Release();

    // The list view's rows, which the system's own list view does not give under Wine.
    IAccessible* list = ClientObject(WindowOf(*d.ListView1));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, d.ListView1->RowCount());
    // Id 6 is the row with index 5, the one the demo selects.
    EXPECT_EQ(Name(list, 6), d.ListView1->Row(5).Caption);
    EXPECT_EQ(Number(&IAccessible::get_accRole, list, 6), ROLE_SYSTEM_LISTITEM);
    // The state is a set of bits, so only the selected bit is compared; it must be set although
    // the focus is in the other list view.
    EXPECT_EQ(Number(&IAccessible::get_accState, list, 6) & STATE_SYSTEM_SELECTED, STATE_SYSTEM_SELECTED);
    long left = 0, top = 0, width = 0, height = 0;
    // The position is in screen coordinates and depends on where the window stands, so only the
    // size is checked.
    EXPECT_EQ(list->accLocation(&left, &top, &width, &height, Id(6)), S_OK);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    list->Release();

    // The focus: the form names the focused control's object.
    VARIANT focus;
    VariantInit(&focus);
    ASSERT_EQ(form->get_accFocus(&focus), S_OK);
    // A focused child that has an object of its own is reported as VT_DISPATCH; a plain child id
    // would come as VT_I4.
    ASSERT_EQ(focus.vt, VT_DISPATCH);
    IAccessible* focused = nullptr;
    ASSERT_EQ(focus.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&focused)), S_OK);
    EXPECT_EQ(Name(focused, CHILDID_SELF), DescribeControl(*d.ListView2).Name);
    focused->Release();
    // Releases the reference held by the variant, which is separate from the one released through
    // focused.
    VariantClear(&focus);
    form->Release();
}

TEST_F(Win32AccessibleTest, AChangeOfTheSystemsColoursRepaintsInTheNewColoursAtOnce) {
    auto& d = ShowDemo();
    HWND list1 = WindowOf(*d.ListView1);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == WindowOf(*d.ListView2); }, 2000));
    int changes = 0;
    d.Form.OnSystemColorsChanged = [&] { ++changes; };
    // Reads the screen anew at each call, so the same spot in row 5 can be compared before and
    // after the change.
    auto selectedRowPixel = [&] {
        const Rect r = d.ListView1->RowBounds(5);
        return PixelOf(list1, r.Left + 2, (r.Top + r.Bottom) / 2);
    };
    Application().PreferSystemColors = true;
    EXPECT_EQ(selectedRowPixel(), GetSysColor(COLOR_HIGHLIGHT)) << "the unfocused selection in the system's colours";

    const INT element = COLOR_HIGHLIGHT;
    // The old colour is taken first, because GetSysColor returns the new one after the change and
    // the test has to put it back.
    const COLORREF old = GetSysColor(COLOR_HIGHLIGHT), changed = RGB(10, 120, 30);
    ASSERT_TRUE(SetSysColors(1, &element, &changed));
    // The outcome and the pixel are kept in variables and checked only at the end: SetSysColors
    // changes the whole desktop, so the old colour is restored before any expectation is judged.
    const bool told = PumpUntil([&] { return changes > 0; }, 2000);
    // Must be read before the old colour returns, as restoring it is another colour change that
    // may repaint the row.
    const COLORREF after = selectedRowPixel();
    SetSysColors(1, &element, &old);
    Application().PreferSystemColors = false;
    EXPECT_TRUE(told) << "WM_SYSCOLORCHANGE reached the form";
    EXPECT_EQ(after, changed);
}

}  // namespace
}  // namespace kfk
#endif
