/*
 * Ties a World to null services and turns engine callbacks into text, so a test can compare whole
 * sequences of events. Each Recorder given the fixture's list appends "label:what" to it in the
 * order the engine calls it. A test builds nodes, attaches recorders, steps time through Frames or
 * Seconds, then reads the list or filters it. The list keeps growing until a test clears it, so
 * setup events have to be cleared before an exact comparison.
 */
#pragma once
// A World on the null services, stepped by hand at 60 Hz, and a component that records what the
// engine told it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "platform/null/NullServices.h"

namespace enginetest {

using engine::Node;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>* sink = nullptr, std::string name = "r")
        : events(sink), label(std::move(name)) {}
    std::string_view TypeName() const override { return "Recorder"; }
    std::vector<std::string>* events;
    std::string label;
    int counter = 0;

    // Without a sink the note is dropped, so a Recorder also works as a plain component.
    void Note(const std::string& what) {
        if (events) events->push_back(label + ":" + what);
    }
    void Tick() { Note("Tick@" + std::to_string(counter++)); }
    void Named(std::string_view arg) { Note("Named(" + std::string(arg) + ")"); }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        // Tests pass these names as text, to Broadcast for instance, so a rename here has to be
        // carried through to them.
        d.Method("Tick", engine::Fn<&Recorder::Tick>);
        d.Method("Named", engine::Fn<&Recorder::Named>);
    }

    void OnPress(bool pressed) override { Note(pressed ? "Press" : "Release"); }
    void OnClick() override { Note("Click"); }
    void OnTriggerEnter(engine::BoxCollider& other) override { Note("Enter " + other.node().name()); }
    void OnTriggerStay(engine::BoxCollider& other) override { Note("Stay " + other.node().name()); }
    void OnTriggerExit(engine::BoxCollider& other) override { Note("Exit " + other.node().name()); }

protected:
    void Describe(engine::Describer& d) override {
        d.Field("counter", counter);
        DescribeMethods(d);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class WorldTest : public ::testing::Test {
protected:
    // Must stay ahead of world, which is constructed from its services: members initialise in
    // declaration order.
    platform::NullServices null;
    engine::World world{null.services()};
    std::vector<std::string> events;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
    }
    // Rounds to the nearest whole frame: 0.02 s gives 1.2 + 0.5 = 1.7, cut to 1 frame.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    Recorder& AddRecorder(engine::Node& node, std::string label) {
        return node.AddComponent<Recorder>(&events, std::move(label));
    }
    // Events of one kind, in order.
    std::vector<std::string> Only(const std::string& suffix) const {
        // Matches anywhere in the text, not only at the end: "Update" also picks up LateUpdate and
        // FixedUpdate.
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.find(suffix) != std::string::npos) out.push_back(e);
        return out;
    }
    engine::BoxCollider& Box(engine::Node& node, engine::Vec3 size, bool tool = false) {
        auto& c = node.AddComponent<engine::BoxCollider>();
        c.size = size;
        c.isTool = tool;
        return c;
    }
};

}  // namespace enginetest
