#pragma once

#include "host/sdk/dialog.h"
#include "source/uvzarel/canvas/canvas.h"
#include "source/uvzarel/editor/tool_table.h"

namespace uvzarel {

class UVZarelVue;

/// The editor dialog: the numeric transform and the eleven tools. It works only while the view window
/// is open, since the tools take their input from its canvas.
///
/// A tool works on the `uvMesh`: the polygons with a selected corner, welded, in mesh units. Unless its
/// comment says otherwise, an int result is 1 for success and 0 for a refusal.
class UVZarelDial : public GeDialog {
public:
    bool CreateLayout() override;
    bool InitValues() override;
    bool CoreMessage(int id, const BaseContainer& message) override;
    bool Command(int id, const BaseContainer& message) override;
    void DestroyWindow() override;
    int Message(const BaseContainer& message, BaseContainer& result) override;

    /// The remainder of a by n > 0, from 0 to n - 1.
    virtual int modulo(int a, int n);

    /// Makes the corner selection that of the selected polygons, and returns it.
    virtual BaseSelect* PolAPoint(BaseSelect* polygonSelection);
    /// Fills `polygonSelection` with the polygons that have a selected corner.
    virtual int PointAPol(BaseSelect* polygonSelection);
    /// One corner moved by `offset`, then scaled and turned about `centre`. The matrix's offset is -`centre`.
    virtual LVector Calcule(const LVector& corner, const LVector& offset, const LVector& centre,
                            const LVector& scaleMinusOne, const LMatrix& rotation);
    /// Borrows the active UV set. The caller releases `uvHandle` if that is set, even after a failure.
    virtual int Initialise(int selectAllIfEmpty);

    /// Finds the points on edges with only one polygon: sets their flags, and lists all that are flagged.
    virtual void ChercheTour(PolygonObject* mesh, int polygonCount, int pointCount, const CPolygon* polygons,
                             std::vector<int>& borderList, std::vector<int>& borderFlags);

    /// Mirrors the points across the drawn line. Refuses a line without length.
    virtual int Symetrie(LVector* points, int count);
    /// Turns the points until the drawn line is level or upright. Refuses a line without length.
    virtual int Rotation(LVector* points, int count);
    /// Lays the mesh out as equal squares. Refuses triangles, points of more than four polygons, a first
    /// edge without length and a layout that closes on itself.
    virtual int Quadriller(PolygonObject* mesh);

    /// Walks one border loop of a region, appending its points and a signature of the topology around
    /// each. Refuses a region that has no border, or one that does not close.
    virtual int TransfererCont(const Neighbor& adjacency, int pointCount, int regionCount,
                               const std::vector<CPolygon>& regionPolygons, int stepLimit,
                               const std::vector<int>& regionIds, std::vector<int>& loop,
                               std::vector<int>& borderSignature);
    /// Lists polygons breadth first from an edge, starting on the side of `hint` if that is on the edge.
    /// `cornerOrder` gets four slots for each, around it from where it was entered; a triangle's last is
    /// NO_INDEX. Both lists must be empty on entry. Refuses an edge that no polygon has.
    virtual int TransfererOrdre(const Neighbor& adjacency, const BaseSelect* selection, int edgeStart,
                                int edgeEnd, int polygonCount, const CPolygon* polygons,
                                std::vector<int>& order, std::vector<int>& cornerOrder, int hint,
                                int useSelection);
    /// 1 when the polygons of the two orders agree, pair by pair, in the sum of their corners' valences.
    virtual int TransfererVerif(const Neighbor& adjacency, const Neighbor& targetAdjacency,
                                const Neighbor& sourceAdjacency, int count, const CPolygon* polygons,
                                const std::vector<int>& targetOrder, const std::vector<int>& sourceOrder,
                                int useRegionAdjacency);
    /// Copies the layout of one of two regions onto the other, straight into the UV records. A refusal
    /// changes nothing and, unless the mesh is too small to hold two regions, shows its reason.
    virtual int Transferer(PolygonObject* object, PolygonObject* uvMesh, const CPolygon* objectPolygons,
                           const CPolygon* retryPolygons, const CPolygon* uvPolygons,
                           const std::vector<int>& polygonMap, int retry);

    /// 1 when the polygon lies to the right, as the canvas shows it, of its edge from point a to point b.
    virtual int BistouriGD(const Neighbor& adjacency, const CPolygon* polygons, const LVector* points,
                           int polygon, int a, int b);
    /// Appends the polygons around `cur` on either side of the path; `prev` or `next` is NO_INDEX at its
    /// ends. Refuses, with the lists untouched, where the path does not follow edges.
    virtual int BistouriTour(const Neighbor& adjacency, const CPolygon* polygons, const LVector* points,
                             int prev, int cur, int next, std::vector<int>& positiveSide,
                             std::vector<int>& negativeSide);
    /// Opens a seam along the picked path, straight in the UV records. Refuses a path of fewer than two
    /// points, or one that is not of this mesh.
    virtual int Bistouri(PolygonObject* mesh, const CPolygon* polygons, const LVector* points,
                         int polygonCount, const std::vector<int>& polygonMap);

    /// Has the host unfold the UV records, and blends the result with what they were.
    virtual int CommandeUV(int pointCount, double strength, const std::vector<int>& polygonToMesh,
                           const CPolygon* polygons, int useBrush);
    /// Brings the polygons toward equal areas or, given `areas3D`, toward areas in their proportion.
    /// The time grows with the square of the polygon count.
    virtual void Egaliser(LVector* points, int pointCount, const CPolygon* polygons, int polygonCount,
                          double strength, std::vector<double> areas3D, double avgArea3D, int useBrush);
    /// The mean of the listed points; zero for an empty list.
    virtual LVector CatmullClarkMoyenne(const LVector* points, const std::vector<int>& indices);
    /// Sands: one pass of averaging each point with those of its polygons.
    virtual int CatmullClark(PolygonObject* mesh, LVector* points, int pointCount, int polygonCount,
                             double strength, int useBrush);
    /// Takes the points from where the deform drag left them. Refuses when the canvas shows another mesh.
    virtual int Deforme(LVector* points, int count);

    /// The tool driver. With `apply` it runs the current tool and commits; without, it loads the canvas.
    virtual void Lisser(int apply, int useBrush);
    /// The fetch: measures the selection into the transform fields, and shows it on the canvas.
    virtual void Recupere();
    /// Places the pivot in the selection's box, as the two axis sliders say.
    virtual void RecupAxe();
    /// Moves, scales and turns the selection as the transform fields say, and commits.
    virtual void Applique();

    /// Brings the panel and the canvas in line with the current tool and the brush settings.
    virtual void Majface();
    /// 1 when the view window is open.
    virtual int VerifVue();
    /// Shows a string on the message line. MSG_NONE clears it.
    virtual void Alerte(int stringId);
    /// Has the view window, if it is open, unload its canvas.
    virtual void NettoieVue();

private:
    /// Holds the UV set for the length of one operation.
    class Loan {
    public:
        explicit Loan(UVZarelDial& borrower) : editor(borrower), ready(borrower.Initialise(1) != 0) {}
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        ~Loan();

        explicit operator bool() const { return ready; }
        /// Whether the records can be committed: a coordinate that has overflowed would ruin the layout.
        bool IsSound() const;
        void Commit() const { editor.uvHandle->SetUVW(editor.uvw); }

    private:
        UVZarelDial& editor;
        bool ready;
    };

    // Valid during a loan.
    BaseDocument* document = nullptr;
    TempUVHandle* uvHandle = nullptr;
    BaseSelect* uvPointSel = nullptr;
    BaseSelect* workPolySel = nullptr; ///< During a tool run, the object polygons of the `uvMesh`.
    UVWStruct* uvw = nullptr;
    BaseObject* polyObject = nullptr;
    int editMode = 0;
    int uvPointCount = 0; ///< The limit of `uvPointSel`: four for each polygon.

    int keepRatio = 0;      ///< The padlock.
    double lastWidth = 0.0; ///< The size fields as last fetched or applied, to tell which was edited.
    double lastHeight = 0.0;
    LVector selCenter; ///< The selection's box at the last fetch, in UV units.
    LVector selSize;
    LVector axisRatio; ///< Where the pivot lies in the box, from 0 to 1.
    LVector selMin;
    LVector selMax;
    LVector pivot;

    // These belong to the window. One that the host did not create is null.
    std::array<BitmapButtonCustomGui*, TOOLS.size()> toolButtons{}; ///< In the order of TOOLS.
    BitmapButtonCustomGui* lockButton = nullptr;
    SplineCustomGui* falloffGui = nullptr;

    friend class ListViewTest;
    Dessin* viewCanvas = nullptr; ///< Not owned.
    UVZarelVue* viewDialog = nullptr;
    int uvReady = 0; ///< 1 when the last `Initialise` of this opening succeeded.
};

// The value of a gadget; 0 while its window is closed.

inline int LongOf(const GeDialog& dialog, int id)
{
    int value = 0;
    dialog.GetLong(id, value);
    return value;
}

inline double RealOf(const GeDialog& dialog, int id)
{
    double value = 0.0;
    dialog.GetReal(id, value);
    return value;
}

inline bool BoolOf(const GeDialog& dialog, int id)
{
    int value = 0;
    dialog.GetBool(id, value);
    return value != 0;
}

} // namespace uvzarel
