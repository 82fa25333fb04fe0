#pragma once
// The fabric chooser (state FabricChooser), between the dress grid and the sewing table: the
// chosen dress large in the middle, a round swatch for each of the fabric colours (the first is
// the dress's own) and each of the prints (the first is none), and the next button on to the
// sewing (GamePlayPanel). It opens on the fabric last chosen for this dress; a tap on a swatch
// shows the dress in it at once, moves that row's mark onto the swatch and stores the choice for
// the dress (Fabric.h), saved when she goes on. Tapping next at once sews the dress as it was.
#include <string_view>
#include <vector>

#include "game/dressup/Fabric.h"
#include "game/navigation/BasePanel.h"

namespace engine {
class Node;
class TextureWidget;
}  // namespace engine

namespace game {

class FabricAhead;

class FabricChooserPanel final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "FabricChooserPanel";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnColourClicked", engine::Fn<&FabricChooserPanel::OnColourClicked>);
        d.Method("OnPrintClicked", engine::Fn<&FabricChooserPanel::OnPrintClicked>);
        d.Method("OnNextButtonClicked", engine::Fn<&FabricChooserPanel::OnNextButtonClicked>);
        d.Method("ReadyTheSewing", engine::Fn<&FabricChooserPanel::ReadyTheSewing>);
    }

    static constexpr std::string_view kDressPath = "Dress/";
    // How long a choice holds before the sewing table's cloth is made ahead in it: a child
    // tapping through the swatches has only the one she stays on made, not every one she passes.
    static constexpr float kReadyAfterSeconds = 0.7f;

    engine::Ref<engine::TextureWidget> dressOnScreen;             // the dress large, in the fabric
    std::vector<engine::Ref<engine::Node>> colourSwatches;        // by colour number
    std::vector<engine::Ref<engine::Node>> printSwatches;         // by print number
    std::vector<engine::Ref<engine::TextureWidget>> colourDiscs;  // the swatches' faces, tinted with the colour
    std::vector<engine::Ref<engine::TextureWidget>> printDiscs;   // painted in the colour with the print
    engine::Ref<engine::Node> colourMark, printMark;              // put on the chosen swatch of each row
    engine::Ref<FabricAhead> ahead;                               // the coming screens' cloth, in the choice

    // `number` is the swatch's: "0" to "7" for the colours, "0" to "5" for the prints.
    void OnColourClicked(std::string_view number);
    void OnPrintClicked(std::string_view number);
    void OnNextButtonClicked();

    const Fabric& fabric() const { return fabric_; }

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    void Choose(Fabric fabric);
    void ReadyTheSewing();
    void Show();
    int dress_ = 0;
    Fabric fabric_;
};

}  // namespace game
