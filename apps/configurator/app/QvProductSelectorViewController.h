#pragma once
// Runs the device tile strip: its list of tile dictionaries, the two scroll
// buttons beside it, the choice of a tile passed to the main view
// controller, and the prompt that a tile's update button opens. Its view
// (the strip in a scroll area between the buttons) is built in code. Main
// thread.

#include "apps/configurator/app/QvProductSelectorViewControllerDelegate.h"
#include "apps/configurator/app/QvProductSelectorViewDelegate.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDelegatePointer.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"
#include "frameworks/skin-toolkit/Classes/Window/QvAlertWindow.h"

#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>
#include <optional>

class QvPlainButton;
#include "apps/configurator/app/QvProductSelectorView.h"
class QvUpdaterChannelPoster;

class QvProductSelectorViewController : public QObject,
                                        public QvProductSelectorViewDelegate,
                                        public QvAlertWindowDelegate
{
    Q_OBJECT

public:
    // The view's size: the strip's visible width of three tiles and a gap
    // between the two buttons.
    static constexpr int kButtonWidth = 24;
    static constexpr int kViewWidth = 2 * kButtonWidth + 2 * 4 + 365;
    static constexpr int kViewHeight = 125;

    // The poster carries operation 9 to the updater.
    explicit QvProductSelectorViewController(std::shared_ptr<QvUpdaterChannelPoster> poster);
    ~QvProductSelectorViewController() override;

    // Builds the view ("QvProductSelectorView"), then sets the strip up.
    void initWithNibName();
    void awakeFromNib();
    [[nodiscard]] QWidget *view() const { return _view; }

    void addProduct(const QvTileInfo &info);
    void removeProduct(const QString &name);
    void removeProductWithPID(const QString &pid);
    void removeAllProducts();
    void productSelected(const QvTileInfo &info) override;
    void deselectAllProducts();

    void leftScrollClicked();
    void rightScrollClicked();
    void updateDevice(const QVariantMap &userInfo);
    void restartNowClicked();
    void laterClicked();
    void closeBtnClicked();
    void qvAlertWindowDidDismiss() override;

    [[nodiscard]] int indexOfItemFromItemList(const QString &name) const;
    [[nodiscard]] int indexOfItemFromItemListWithPID(const QString &pid) const;
    [[nodiscard]] static quint32 getIntOfHexStr(const QString &text);

    // Passed on to the strip view.
    [[nodiscard]] bool checkIfProductHasBeenAdded(const QString &name) const;
    [[nodiscard]] bool checkIfProductPIDHasBeenAdded(const QString &pid) const;
    void selectProduct(const QString &name);
    void selectProductWithPID(const QString &pid);
    void showProgressOfProduct(const QString &name);
    void showProgressOfProductWithPID(const QString &pid);
    void hideProgressOfProduct(const QString &name);
    void hideProgressOfProductWithPID(const QString &pid);
    void updateProgressWithName(const QString &name, double value, double minValue, double maxValue,
                                const QString &status);
    void updateProgressWithName(const QString &name, const QString &pid, double value, double minValue,
                                double maxValue, const QString &status);
    void setProduct(const QString &name, const QString &imageOn, const QString &imageOff);
    void setProduct(const QString &name, const QString &pid, const QString &imageOn, const QString &imageOff);
    void setNewProductName(const QString &name, const QString &imageOn, const QString &imageOff, const QString &pid);
    void setProductPID(const QString &pid, const QString &newPid);
    void setProductEnabled(bool enabled, const QString &name);
    void setProductEnabledWithPID(bool enabled, const QString &pid);
    [[nodiscard]] bool hasLayoutProducts() const;

    [[nodiscard]] const QVariantMap &currentProductInfo() const { return _currentProductInfo; }
    void setCurrentProductInfo(const QVariantMap &info) { _currentProductInfo = info; }
    [[nodiscard]] const QList<QvTileInfo> &productSelectorItems() const { return _productSelectorItems; }
    void setProductSelectorItems(const QList<QvTileInfo> &items) { _productSelectorItems = items; }
    [[nodiscard]] QvProductSelectorViewControllerDelegate *productSelectorViewControllerDelegate() const
    {
        return _productSelectorViewControllerDelegate.get();
    }
    void setProductSelectorViewControllerDelegate(QvProductSelectorViewControllerDelegate *delegate)
    {
        _productSelectorViewControllerDelegate = delegate;
    }

    // Outlets, for the main window and the tests.
    [[nodiscard]] QvProductSelectorView *productSelectorView() const { return _productSelectorView; }
    [[nodiscard]] QScrollArea *productScrollView() const { return _productScrollView; }
    [[nodiscard]] QvPlainButton *leftScrollButton() const { return _leftScrollButton; }
    [[nodiscard]] QvPlainButton *rightScrollButton() const { return _rightScrollButton; }
    [[nodiscard]] QvAlertWindow *updateDeviceAlertWindow() const { return _updateDeviceAlertWindow.get(); }
    [[nodiscard]] const std::optional<QVariantMap> &deviceInfoToUpdate() const { return _deviceInfoToUpdate; }

private:
    void buildUpdateDeviceAlertView();
    // The buttons by the number of tiles in the list.
    void setScrollButtons();

    QPointer<QvProductSelectorView> _productSelectorView;
    QPointer<QScrollArea> _productScrollView;
    QPointer<QScrollBar> _productScroller;
    QPointer<QvPlainButton> _leftScrollButton, _rightScrollButton;
    QList<QvTileInfo> _productSelectorItems;
    QVariantMap _currentProductInfo;
    QvSkinImage _leftScrollerImageOn, _leftScrollerImageOff, _rightScrollerImageOn, _rightScrollerImageOff;
    QvDelegatePointer<QvProductSelectorViewControllerDelegate> _productSelectorViewControllerDelegate;
    std::unique_ptr<QvAlertWindow> _updateDeviceAlertWindow;
    QPointer<QWidget> _updateDeviceAlertView;
    std::optional<QVariantMap> _deviceInfoToUpdate;

    std::shared_ptr<QvUpdaterChannelPoster> _poster;
    QPointer<QWidget> _view;
};
