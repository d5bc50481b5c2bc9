#pragma once
// A shown, active top-level window for editor tests: Qt delivers focus events only to the
// active window, also on the offscreen platform.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class ActiveWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        other = new QLineEdit(window.get()); // somewhere else for the focus to go
        other->setGeometry(0, 250, 100, 20);
        window->show();
        QApplication::setActiveWindow(window.get());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Shows and places a component's widget so that it can take the focus.
    template <typename Editor>
    Editor& placed(Editor& editor)
    {
        editor.move(0, 0, 1500, 300);
        editor.setVisible(true);
        return editor;
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* other = nullptr;
};
