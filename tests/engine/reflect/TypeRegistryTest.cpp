/*
 * Checks that C++ members can be read, written and called by name through registered type
 * descriptions. Registration runs once into a process-wide registry, while the fixture builds a
 * new object and component for every test and looks up the component's description. Tests then
 * pass values through the field accessors, with references resolved by object name, or have
 * operations chosen by name and argument. The component records the text of its last call, which
 * shows the overload that ran.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/OperationDispatcher.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Graphic.h"
#include "game/GameTypes.h"
#include "tests/support/EngineTest.h"

#include <string>

namespace {

// The gap in the values matters: the number 3 is accepted as Angry, while 1 lies between the two
// entries and must be refused.
enum class Mood { Calm = 0, Angry = 3 };

// Registered as a record, so it is written as a nested value. A write that gives only topSpeed
// reads back with name still empty.
struct Tuning {
    float topSpeed = 0;
    std::string name;
};

// Registered as "TestGadget", not under its class name, so an expected text with that name can
// only come from the registration.
class Gadget : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Mood mood = Mood::Calm;
    glm::vec3 offset{0};
    glm::vec4 tint{1};
    Ref<GameObject> target;
    Ref<Gadget> partner;
    std::vector<int> list;
    Tuning tuning;
    Event onDone;
    // Static members outlive the objects of a test. A test that points keeper at an object has to
    // clear it again, and lastStaticCall is emptied before each call that is checked.
    static inline int shared = 0;
    static inline Ref<GameObject> keeper;
    static inline std::string lastStaticCall;
    std::string lastCall;

    static void Restock() { lastStaticCall = "Restock()"; }
    // Returns a value, unlike Restock, so registering it also covers a function whose result the
    // caller drops.
    static int Order(int amount) {
        lastStaticCall = "Order(" + std::to_string(amount) + ")";
        return amount;
    }

    void Reset() { lastCall = "Reset()"; }
    void Load(std::string scene) { lastCall = "Load(" + scene + ")"; }
    void Play() { lastCall = "Play()"; }
    // Ten times the delay, cut to a whole number, keeps one decimal without depending on how a
    // float is printed: 1.5 gives "Play(15)" and 2 gives "Play(20)".
    void Play(float delay) { lastCall = "Play(" + std::to_string(static_cast<int>(delay * 10)) + ")"; }
};

// Subclasses that no one registers: they answer as their nearest registered base.
class PlainGraphic : public Graphic {};
// Unregistered itself, it puts a second step between RetunedGadget and Gadget, so a search that
// looked only at the direct base would find nothing.
class TunedGadget : public Gadget {};
class RetunedGadget : public TunedGadget {};
class Bare : public Component {};

// Called from every SetUp, but the registry is shared by the whole process; the flag keeps later
// tests from registering the same names again.
void RegisterOnce() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    TypeRegistry& registry = TypeRegistry::Global();
    RegisterGameTypes();
    registry.Enum<Mood>("Mood", {{"Calm", 0}, {"Angry", 3}});
    registry.Record<Tuning>("Tuning").Field("topSpeed", &Tuning::topSpeed).Field("name", &Tuning::name);
    // Order and Play are each registered twice under one name, to be told apart by argument. The
    // address of an overloaded member is ambiguous, so the casts on Play pick one. The accessor
    // partnerSeen returns a reference from a function and has no member behind it.
    registry.Add<Gadget>("TestGadget")
        .Field("flag", &Gadget::flag)
        .Field("count", &Gadget::count)
        .Field("speed", &Gadget::speed)
        .Field("label", &Gadget::label)
        .Field("mood", &Gadget::mood)
        .Field("offset", &Gadget::offset)
        .Field("tint", &Gadget::tint)
        .Field("target", &Gadget::target)
        .Field("partner", &Gadget::partner)
        .Field("list", &Gadget::list)
        .Field("tuning", &Gadget::tuning)
        .Field("onDone", &Gadget::onDone)
        .Static("shared", &Gadget::shared)
        .Static("keeper", &Gadget::keeper)
        .ReadOnly("partnerSeen", [](const Gadget& g) { return g.partner; })
        .StaticOperation("Restock", &Gadget::Restock)
        .StaticOperation("Order", &Gadget::Order)
        .StaticOperation("Order", [](std::string item) { Gadget::lastStaticCall = "Order(" + item + ")"; })
        .StaticOperation("Weigh",
                         [](float kilos) {
                             Gadget::lastStaticCall =
                                 "Weigh(" + std::to_string(static_cast<int>(kilos * 10)) + ")";
                         })
        .Operation("Reset", &Gadget::Reset)
        .Operation("Load", &Gadget::Load)
        .Operation("Play", static_cast<void (Gadget::*)()>(&Gadget::Play))
        .Operation("Play", static_cast<void (Gadget::*)(float)>(&Gadget::Play));
}

// Resolves {"ref": "Name"} to the root object of that name, as a scene builder would by id.
class ByName : public RefResolver {
public:
    // The wanted type is ignored and the result is a GameObject, whatever the field holds. Finding
    // the component on it is left to the caller, which is why a name that resolves here can still
    // be refused by a field such as partner.
    RefResult Resolve(const Value& reference, const TypeInfo*, std::string& error) const override {
        GameObject* object = GameObject::Find(reference.at("ref").get<std::string>());
        if (object == nullptr) {
            error = "no object " + reference.at("ref").dump();
            return {};
        }
        return {true, object, TypeRegistry::Global().Find("GameObject")};
    }
};

class TypeRegistryTest : public EngineTest {
protected:
    // Registration must come before the lookup. If the type is missing, the fatal assertion in
    // SetUp keeps the test body from running, so the helpers may rely on type_.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterOnce();
        type_ = TypeRegistry::Global().Find("TestGadget");
        ASSERT_NE(type_, nullptr);
        gadget_ = &GameObject::Create("Gadget").AddComponent<Gadget>();
    }
    // An unknown field name fails the test and returns false, so a misspelt name cannot pass as a
    // refused value. Get has no such check and needs the name of a registered instance field.
    bool Set(const char* field, const Value& value, std::string& error) {
        const FieldInfo* info = type_->FindField(field);
        EXPECT_NE(info, nullptr) << field;
        return info != nullptr && info->set(gadget_, value, refs_, error);
    }
    Value Get(const char* field) { return type_->FindField(field)->get(gadget_); }

    const TypeInfo* type_ = nullptr;
    Gadget* gadget_ = nullptr;
    ByName refs_;
};

// The written and read values are kept apart because reading gives one fixed form: the number 3
// comes back as "Angry", and a hex colour as four numbers.
struct RoundTrip {
    const char* field;
    Value written;
    Value read;
};

TEST_F(TypeRegistryTest, FieldsReadBackWhatWasWritten) {
    GameObject::Create("Other").AddComponent<Gadget>();
    // Colours take two hex digits per channel in either case: "#0A8bFf" gives 10, 139 and 255,
    // each divided by 255. Without an alpha part, in hex or as three numbers, alpha becomes 1.
    const RoundTrip cases[] = {
        {"flag", true, true},
        {"count", 42, 42},
        {"speed", 2.5, 2.5},
        {"speed", 3, 3.0},
        {"label", "hi", "hi"},
        {"mood", "Angry", "Angry"},
        {"mood", 3, "Angry"},
        {"offset", Value::array({1, 2, 3}), Value::array({1.0, 2.0, 3.0})},
        {"tint", "#ff000080", Value::array({1.0, 0.0, 0.0, 128 / 255.0})},
        {"tint", "#0A8bFf", Value::array({10 / 255.0, 139 / 255.0, 1.0, 1.0})},
        {"tint", Value::array({0.5, 0.25, 0}), Value::array({0.5, 0.25, 0.0, 1.0})},
        {"list", Value::array({1, 2}), Value::array({1, 2})},
        {"tuning", Value{{"topSpeed", 180}}, Value{{"topSpeed", 180.0}, {"name", ""}}},
        {"target", nullptr, nullptr},
    };
    for (const RoundTrip& c : cases) {
        std::string error;
        ASSERT_TRUE(Set(c.field, c.written, error)) << c.field << ": " << error;
        const Value read = Get(c.field);
        // Vector and colour channels are stored as floats, so 10 / 255.0 does not come back as the
        // same double and needs a tolerance. Arrays of different length go to the exact comparison
        // and fail there.
        if (read.is_array() && c.read.is_array() && read.size() == c.read.size()) {
            for (std::size_t i = 0; i < read.size(); ++i) {
                EXPECT_NEAR(read[i].get<double>(), c.read[i].get<double>(), 1e-4) << c.field;
            }
        } else {
            EXPECT_EQ(read, c.read) << c.field;
        }
    }
    std::string error;
    ASSERT_TRUE(Set("partner", Value{{"ref", "Other"}}, error)) << error;
    // What was written as a bare name reads back as a path from the root, together with the
    // registered type of the component.
    EXPECT_EQ(Get("partner")["ref"], "/Other");
    EXPECT_EQ(Get("partner")["type"], "TestGadget");
}

// A reference field is also read as the object it names, with no Value, through every way a
// field is registered; a data field has no such reading.
TEST_F(TypeRegistryTest, ReferenceFieldsReadAsTheObjectTheyName) {
    Gadget& other = GameObject::Create("Other").AddComponent<Gadget>();
    gadget_->target = &other.gameObject();
    gadget_->partner = &other;
    Gadget::keeper = &other.gameObject();
    struct Case {
        const FieldInfo* field;
        const Object* named;
    };
    const Case cases[] = {
        {type_->FindField("target"), &other.gameObject()},
        {type_->FindField("partner"), &other},
        {type_->FindField("partnerSeen"), &other},
        {type_->FindStatic("keeper"), &other.gameObject()},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.field->getObject) << c.field->name;
        EXPECT_EQ(c.field->getObject(gadget_), c.named) << c.field->name;
    }
    // From here on only the field is used from each case, since the named pointers refer to what
    // was just destroyed. The references must read as null by themselves; nothing reassigns them.
    Object::Destroy(other.gameObject());
    for (const Case& c : cases) {
        EXPECT_EQ(c.field->getObject(gadget_), nullptr) << c.field->name << " after its target was destroyed";
        EXPECT_EQ(c.field->get(gadget_), nullptr) << c.field->name;
    }
    Gadget::keeper = nullptr;
    // An event counts as data too, although its bindings have targets.
    for (const char* data : {"count", "list", "tuning", "onDone"}) {
        EXPECT_FALSE(type_->FindField(data)->getObject) << data;
    }
}

struct BadValue {
    const char* field;
    Value value;
    const char* errorContains;
};

TEST_F(TypeRegistryTest, WrongValuesAreRefusedWithWhatWasExpected) {
    // No value is converted out of kindness: "7" is not a number and 1 is not a flag. "Gadget2"
    // shows that a name must match whole, since an object called Gadget does exist. A fault inside
    // a list is reported with its index, here [1].
    const BadValue cases[] = {
        {"flag", 1, "expected true or false, got 1"},
        {"count", 1.5, "expected a whole number"},
        {"count", "7", "expected a whole number, got \"7\""},
        {"speed", "fast", "expected a number"},
        {"mood", "Sleepy", "one of Calm, Angry"},
        {"mood", 1, "one of Calm, Angry"},
        {"offset", Value::array({1, 2}), "expected [x, y, z]"},
        {"tint", "red", "a colour"},
        {"tint", "#ff00zz", "a colour"},
        {"tint", "#ff00", "a colour"},
        {"tint", Value::array({1, 0, "0", 1}), "a colour"},
        {"list", Value::array({1, "x"}), "[1]: expected a whole number"},
        {"tuning", Value{{"topSpeed", 1}, {"wheels", 4}}, "unknown field 'wheels' of Tuning"},
        {"partner", Value{{"ref", "Nowhere"}}, "no object"},
        {"partner", Value{{"ref", "Gadget2"}}, "no object"},
        {"onDone", Value::array({Value{{"target", Value{{"ref", "Gadget"}}}, {"operation", "Explode"}}}),
         "GameObject has no operation Explode"},
    };
    // The error text starts empty for each case, so a message left by an earlier one cannot
    // satisfy the check.
    for (const BadValue& c : cases) {
        std::string error;
        EXPECT_FALSE(Set(c.field, c.value, error)) << c.field;
        EXPECT_NE(error.find(c.errorContains), std::string::npos) << c.field << " said: " << error;
    }
}

TEST_F(TypeRegistryTest, AReferenceToAnObjectWithoutTheWantedComponentIsRefused) {
    // The name resolves, so the refusal must come from the missing component and not from the
    // lookup.
    GameObject::Create("Plain");
    std::string error;
    EXPECT_FALSE(Set("partner", Value{{"ref", "Plain"}}, error));
    EXPECT_NE(error.find("a reference to TestGadget"), std::string::npos) << error;
}

TEST_F(TypeRegistryTest, OperationsAreCalledByNameWithOverloadsChosenByArgument) {
    struct Call {
        const char* operation;
        EventArgument argument;
        const char* expected;
    };
    // The whole number 2 reaches the float overload, as Play has none for int; with no argument
    // the other Play runs.
    const Call calls[] = {
        {"Reset", {}, "Reset()"}, {"Load", std::string("Gameplay"), "Load(Gameplay)"},
        {"Play", {}, "Play()"},   {"Play", 1.5f, "Play(15)"},
        {"Play", 2, "Play(20)"},
    };
    for (const Call& call : calls) {
        gadget_->lastCall.clear();
        EXPECT_TRUE(OperationDispatcher::Call(*gadget_, call.operation, call.argument)) << call.operation;
        EXPECT_EQ(gadget_->lastCall, call.expected);
    }
    EXPECT_FALSE(OperationDispatcher::Call(*gadget_, "Load", 3)) << "no overload takes a number";
    EXPECT_TRUE(Logged("cannot call Load on Gadget (TestGadget)"));
}

TEST_F(TypeRegistryTest, StaticOperationsAreFoundByNameAndArgumentAndCalledWithoutAnObject) {
    struct Call {
        const char* operation;
        EventArgument argument;
        const char* expected; // nullptr: no overload takes the argument
    };
    // A whole number may widen to float, as Weigh with 2 shows, but true is not taken as a number
    // although C++ would convert it to int. An argument given to Restock, which takes none, also
    // rules it out.
    const Call calls[] = {
        {"Restock", {}, "Restock()"},
        {"Order", 3, "Order(3)"},
        {"Order", std::string("tyres"), "Order(tyres)"},
        {"Weigh", 2, "Weigh(20)"},
        {"Weigh", 1.5f, "Weigh(15)"},
        {"Order", true, nullptr},
        {"Restock", 1, nullptr},
        {"Reset", {}, nullptr}, // an instance operation is not a static one
    };
    for (const Call& call : calls) {
        Gadget::lastStaticCall.clear();
        // The search uses only the kind of the argument; its value is first needed when the
        // operation found is called.
        const StaticOperationInfo* found =
            type_->FindStaticOperation(call.operation, TypeRegistry::KindOf(call.argument));
        if (call.expected == nullptr) {
            EXPECT_EQ(found, nullptr) << call.operation;
            continue;
        }
        ASSERT_NE(found, nullptr) << call.operation;
        found->call(call.argument);
        EXPECT_EQ(Gadget::lastStaticCall, call.expected);
    }
    EXPECT_TRUE(type_->HasStaticOperation("Order"));
    EXPECT_FALSE(type_->HasOperation("Order")) << "static operations are not instance operations";
}

TEST_F(TypeRegistryTest, DesignerEventsBindOperationsOfTheirTargetsAndFireThem) {
    std::string error;
    // The reference resolves to the GameObject carrying the component, so SetActive is looked up
    // there and not on TestGadget. Invoke then switches off the very object that holds the event.
    ASSERT_TRUE(Set(
        "onDone",
        Value::array(
            {Value{{"target", Value{{"ref", "Gadget"}}}, {"operation", "SetActive"}, {"argument", false}}}),
        error))
        << error;
    gadget_->onDone.Invoke();
    EXPECT_FALSE(gadget_->gameObject().activeSelf());
    EXPECT_EQ(Get("onDone")[0]["operation"], "SetActive");
}

TEST_F(TypeRegistryTest, StaticFieldsAndGameObjectPropertiesAreReachable) {
    std::string error;
    const FieldInfo* shared = type_->FindStatic("shared");
    ASSERT_NE(shared, nullptr);
    // A static field belongs to no instance, so null is passed for the object.
    ASSERT_TRUE(shared->set(nullptr, 9, refs_, error));
    EXPECT_EQ(Gadget::shared, 9);
    const TypeInfo* gameObject = TypeRegistry::Global().Find("GameObject");
    GameObject& object = gadget_->gameObject();
    ASSERT_TRUE(gameObject->FindField("active")->set(&object, false, refs_, error));
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(gameObject->FindField("activeInHierarchy")->get(&object), false);
    // A read-only field has a null setter, so code that writes through a description must test it
    // before the call.
    EXPECT_EQ(gameObject->FindField("activeInHierarchy")->set, nullptr) << "read-only";
}

TEST_F(TypeRegistryTest, TypeNamesComeFromTheRegisteredTypeOrItsNearestRegisteredBase) {
    GameObject& object = GameObject::Create("Kinds");
    struct Case {
        const Component& component;
        const char* expected;
    };
    // The cases cover a registered class, one and two unregistered steps below a registered base,
    // and a class with nothing registered above it but Component.
    const Case cases[] = {
        {object.AddComponent<BoxCollider>(), "BoxCollider"},
        {object.AddComponent<PlainGraphic>(), "Graphic"},
        {object.AddComponent<RetunedGadget>(), "TestGadget"},
        {object.AddComponent<Bare>(), "Component"},
        {*gadget_, "TestGadget"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.component.TypeName(), c.expected);
    }
}

TEST_F(TypeRegistryTest, AnUnregisteredSubclassTakesTheOperationsOfItsRegisteredBase) {
    // Load is found through the registration of Gadget but must run on this derived object, whose
    // inherited lastCall shows it.
    RetunedGadget& retuned = GameObject::Create("Retuned").AddComponent<RetunedGadget>();
    EXPECT_TRUE(OperationDispatcher::Call(retuned, "Load", std::string("Menu")));
    EXPECT_EQ(retuned.lastCall, "Load(Menu)");
}

} // namespace
