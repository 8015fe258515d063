#pragma once

// The reuse identifier of a collection view's cell and supplementary view classes: the
// class's own unqualified name ("GalleryRiddleCollectionViewCell", with no namespace or
// enclosing class), so that registering and dequeuing by class pair up without an
// identifier written by hand. A subclass has its own name, not its superclass's.

#include "platform/ui/collections/UICollectionReusableView.hpp"

#include <concepts>
#include <string>
#include <typeinfo>

// The unqualified, demangled name of a type (template arguments kept as they are).
std::string unqualifiedTypeName(const std::type_info& type);

template <class T>
concept Reusable = std::derived_from<T, platform::UICollectionReusableView>;

template <Reusable T>
const std::string& reuseIdentifier()
{
    static const std::string identifier = unqualifiedTypeName(typeid(T));
    return identifier;
}
