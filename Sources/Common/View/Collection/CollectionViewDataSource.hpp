#pragma once

#include "UtilsCore/Sources/Extensions/UIKit/Reusable.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UICollectionView+Extensions.hpp"
#include "platform/ui/collections/UICollectionView.hpp"
#include "platform/ui/collections/UICollectionViewDataSource.hpp"

#include <functional>
#include <memory>
#include <vector>

// A collection view's data source over a list of models, one item per model in one
// section, whose cells are dequeued under Cell's reuse identifier (the screen registers
// the class) and filled by the configurator. Assigning the models reloads the attached
// collection view and lays it out at once. A dequeued cell of another class is returned
// unconfigured. The collection view holds its data source weakly; the owner keeps it.
// Main thread.
template <class Model, Reusable Cell>
    requires std::derived_from<Cell, platform::UICollectionViewCell>
class CollectionViewDataSource : public platform::UICollectionViewDataSource {
public:
    using CellConfigurator = std::function<void(const Model& model, Cell& cell, int row)>;

    // --- creation
    static std::shared_ptr<CollectionViewDataSource> create(std::vector<Model> models, CellConfigurator cellConfigurator)
    {
        return std::make_shared<CollectionViewDataSource>(std::move(models), std::move(cellConfigurator));
    }
    CollectionViewDataSource(std::vector<Model> models, CellConfigurator cellConfigurator)
        : models_(std::move(models))
        , cellConfigurator_(std::move(cellConfigurator))
    {
    }

    // --- models
    const std::vector<Model>& models() const { return models_; }
    void setModels(std::vector<Model> models)
    {
        models_ = std::move(models);
        if (collectionView_)
            reloadDataImmediately(*collectionView_);
    }
    const CellConfigurator& cellConfigurator() const { return cellConfigurator_; }
    void setCellConfigurator(CellConfigurator configurator) { cellConfigurator_ = std::move(configurator); }

    // --- collection view (held strongly)
    const std::shared_ptr<platform::UICollectionView>& collectionView() const { return collectionView_; }
    void setCollectionView(std::shared_ptr<platform::UICollectionView> collectionView) { collectionView_ = std::move(collectionView); }

    // --- data source
    int numberOfItemsInSection(platform::UICollectionView&, int) override { return static_cast<int>(models_.size()); }
    std::shared_ptr<platform::UICollectionViewCell> cellForItemAt(platform::UICollectionView& collectionView,
        const platform::IndexPath& indexPath) override
    {
        return dequeue<Cell>(collectionView, indexPath, [this](Cell& cell, const platform::IndexPath& path) {
            if (cellConfigurator_)
                cellConfigurator_(models_[static_cast<std::size_t>(path.row())], cell, path.row());
        });
    }

private:
    std::vector<Model> models_;
    CellConfigurator cellConfigurator_;
    std::shared_ptr<platform::UICollectionView> collectionView_;
};
