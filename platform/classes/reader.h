#pragma once
// The resource reader: form resources as text, in the class library's text
// form-file syntax:
//
//   object FrmX: TFrmX            (or "inherited FrmX: TFrmX" in a
//     Caption = 'N'#243'mina'      descendant's resource, changing what the
//     Items.Strings = ('a' 'b')   base resource created)
//     object Button1: TButton
//       OnClick = Button1Click
//     end
//   end
//
// Reading creates the nested objects through the class registry, owned by
// the root, sets properties, binds events to the root's published methods,
// fills the root's published fields and resolves component references, also
// across forms ("DtmX.QryY", resolved as soon as DtmX exists).  An unknown
// class, property or handler is a load error naming it and its line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/resvalue.h"

namespace classes {

struct TResObject {
    bool inherited = false;
    std::string name;
    std::string className;
    TResProps props;
    std::vector<TResObject> children;
    int line = 0;
};

// Parses the text of one resource; raises EReadError with the line number.
TResObject ParseResource(std::string_view text, std::string_view resourceName = {});

class TReader {
public:
    TReader(TComponent* root, std::string resourceName);
    ~TReader();

    TComponent* Root() const { return root_; }
    const std::string& ResourceName() const { return resourceName_; }

    // Reads one parsed resource into the root.
    void Read(const TResObject& res);
    // Applies one property to an object (dotted names reach nested objects).
    void SetProperty(rtl::TObject* obj, const std::string& name, const TResValue& value);
    // A component reference to resolve at the end of the read: a name of
    // the root's components, the root itself, or "Form.Component".
    void AddFixup(std::string reference, std::function<void(TComponent*)> apply);
    // Resolves references and runs Loaded on every object read.
    void Finish();

    [[noreturn]] void Error(const std::string& what, int line) const;

private:
    void ReadObject(const TResObject& res, TComponent* parent, TComponent* obj);
    TComponent* Resolve(const std::string& reference) const;

    TComponent* root_;
    std::string resourceName_;
    struct Fixup {
        std::string reference;
        std::function<void(TComponent*)> apply;
    };
    std::vector<Fixup> fixups_;
    std::vector<TComponent*> loaded_;
    int line_ = 0;
};

// Reads the resources of an instance's class chain, the root-most class's
// resource first, each under the class's name (InitInheritedComponent).
// Returns false when no class of the chain has a resource.
bool InitInheritedComponent(TComponent* instance);

// Roots that references of other resources may name (forms and data modules
// by their Name).  Registering one resolves the references that waited for it.
void RegisterGlobalRoot(TComponent* root);
void UnregisterGlobalRoot(TComponent* root);
TComponent* FindGlobalRoot(std::string_view name);

} // namespace classes
