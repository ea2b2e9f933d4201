#pragma once

// The registration functions of the package's host classes, in the order the package calls them.

namespace zcos {
class COSPackage;
}

namespace corvane::analysis::zi {

void registerAnalysisPropertyDefinitionWrapper(zcos::COSPackage& package);
void registerArchitectureInstanceWrapper(zcos::COSPackage& package);
void registerConnectorInstanceWrapper(zcos::COSPackage& package);
void registerInstanceWrapper(zcos::COSPackage& package);
void registerInstanceModelWrapper(zcos::COSPackage& package);
void registerModelValueSetWrapper(zcos::COSPackage& package);
void registerNodeInstanceWrapper(zcos::COSPackage& package);
void registerPortInstanceWrapper(zcos::COSPackage& package);
void registerPropertySetMappingWrapper(zcos::COSPackage& package);
void registerPropertySetValueWrapper(zcos::COSPackage& package);
void registerPropertyValueWrapper(zcos::COSPackage& package);
void registerValueSetWrapper(zcos::COSPackage& package);
void registerComputationSemanticsWrapper(zcos::COSPackage& package);

} // namespace corvane::analysis::zi
