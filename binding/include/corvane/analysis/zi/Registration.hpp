#pragma once

// The registration functions of the package's host classes, registerXWrapper for each class X of
// the list, in the order the package calls them: alphabetical, the enumeration last.

namespace zcos {
class COSPackage;
}

// The element classes, then every host class of the package.
#define CORVANE_ANALYSIS_ELEMENT_CLASSES(X)                                                                 \
    X(AnalysisPropertyDefinition)                                                                            \
    X(ArchitectureInstance)                                                                                  \
    X(ConnectorInstance)                                                                                     \
    X(Instance)                                                                                              \
    X(InstanceModel)                                                                                         \
    X(ModelValueSet)                                                                                         \
    X(NodeInstance)                                                                                          \
    X(PortInstance)                                                                                          \
    X(PropertySetMapping)                                                                                    \
    X(PropertySetValue)                                                                                      \
    X(PropertyValue)                                                                                         \
    X(ValueSet)

#define CORVANE_ANALYSIS_HOST_CLASSES(X) CORVANE_ANALYSIS_ELEMENT_CLASSES(X) X(ComputationSemantics)

namespace corvane::analysis::zi {

#define CORVANE_DECLARE_REGISTRATION(Class) void register##Class##Wrapper(zcos::COSPackage& package);
CORVANE_ANALYSIS_HOST_CLASSES(CORVANE_DECLARE_REGISTRATION)
#undef CORVANE_DECLARE_REGISTRATION

} // namespace corvane::analysis::zi
