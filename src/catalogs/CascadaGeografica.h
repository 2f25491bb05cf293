#pragma once
// The geography lists of a window: country, region, department, subregion,
// municipality, locality, area and institution. It holds the code of each level,
// loads each list from the codes held above it, and on leaving a level forgets the
// codes below, reloads the lists that hang from it and empties the rest; the Delete
// key, the lock of a user bound to one institution and the name look-ups of the
// department (which gives its region) and of the municipality (its subregion) are
// here too. A window shows only some levels: a level without a list is never loaded
// nor emptied, though its code is still held. A window whose lists behave otherwise
// when a level is left gives that level its own rule (reglas).
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>

class QComboBox;

namespace vk {

enum class NivelGeo { Pais, Region, Depto, SubReg, Mpio, Locali, Area, IPS };

class CascadaGeografica {
public:
    using Niveles = std::initializer_list<NivelGeo>;
    static constexpr int kNiveles = 8;

    // The list that shows `nivel` (null: the window does not show it).
    void mostrar(NivelGeo nivel, QComboBox* lista);
    QComboBox* lista(NivelGeo nivel) const { return listas_[i(nivel)]; }
    // Called with every list the cascade loads, empties or chooses in (so that the
    // window knows the list's text is already dealt with), and with the list left.
    void alTocar(std::function<void(QComboBox*)> f) { tocada_ = std::move(f); }
    // With look-ups on, the department and the municipality are found by the name
    // their list shows, and give the region and subregion they belong to.
    void buscarPorNombre(bool si) { porNombre_ = si; }

    // ------------------------------------------------------------ codes held
    const QString& codigo(NivelGeo nivel) const { return codigos_[i(nivel)]; }
    void fijar(NivelGeo nivel, const QString& codigo) { codigos_[i(nivel)] = codigo; }
    void olvidar(Niveles niveles);
    // `nivel` and every level that hangs from it (the institution hangs from the
    // municipality, not from the locality).
    void olvidarDesde(NivelGeo nivel);
    // Whether the level's list shows a name; false without a list.
    bool conTexto(NivelGeo nivel) const;
    // The code of the item the list shows (the first item of that name); empty
    // when it shows nothing or a name it does not hold.
    QString codigoMostrado(NivelGeo nivel) const;

    // The levels among `niveles` (given top down) whose lists show a name: what
    // filters another table by the place chosen. With `anidado` a level counts only
    // while every one before it counted.
    QList<NivelGeo> mostrados(Niveles niveles, bool anidado) const;
    // The code column of a level ("strCodPais", "strCodRegion", …).
    static QString columna(NivelGeo nivel);

    // ------------------------------------------------------------ lists
    // Loads the level's list under the held codes of `filtro` (in that order);
    // `cargar(nivel)` uses the level's own filter: every level above that it hangs
    // from (the locality list without the subregion). True without a list.
    bool cargar(NivelGeo nivel);
    bool cargar(NivelGeo nivel, Niveles filtro);
    // Empties the lists of the levels, without signals.
    void vaciar(Niveles niveles);
    // Chooses the item of the held code in the level's list, without signals
    // (nothing chosen when it holds none).
    void elegir(NivelGeo nivel);

    // ------------------------------------------------------------ leaving a level
    // The first half of leaving a level: the code of what the list shows is taken
    // and the codes below it are forgotten (a department or municipality found by
    // name also sets its region or subregion and chooses it in its list). Left
    // empty, the country and the locality keep their codes, the region and the
    // subregion forget theirs, and the department and the municipality forget
    // theirs and every one below. False when the step ends there: the list shows
    // nothing, or (the area) nothing hangs from it.
    bool tomar(NivelGeo nivel);
    // The second half: the lists that hang from the level are loaded from the codes
    // held, and the lists further below are emptied.
    void recargarDebajo(NivelGeo nivel);
    // Both halves: what the window does when a list is left, and again at an
    // action for each list whose text changed since. True when the level was taken.
    bool salir(NivelGeo nivel);
    // The Delete key in a list: the list is loaded again with nothing chosen, its
    // code and those below are forgotten and the lists below are emptied (the
    // municipality's also forgets its subregion, which it had given). False for
    // the country, which has no such step.
    bool suprimir(NivelGeo nivel);

    // ------------------------------------------------------------ the lock
    // The place of the institution a user is bound to: country "057", department
    // and municipality from the first five digits of its code.
    struct Bloqueo {
        QString ips, pais, depto, mpio;
        bool activo() const { return !ips.isEmpty(); }
    };
    // For a user bound to `codIPS`: holds the institution's place and code, shows
    // them in the country, department, municipality and institution lists, finds the
    // region and subregion they belong to (with the subregions of the department)
    // and disables the six lists. Nothing for an empty code. False when the
    // institution could not be read (the caller reports it; nothing is held).
    bool bloquear(const QString& codIPS);
    const Bloqueo& bloqueo() const { return bloqueo_; }

    // ------------------------------------------------------------ a window's own rules
    // A window whose lists behave otherwise when a level is left gives that level a
    // rule; `tomar` and `recargarDebajo` then follow it, and the levels without one
    // keep the steps above.
    // Where the code of what a list shows comes from.
    enum class CodigoDe {
        Mostrado,  // the first item of the name shown
        Elegido,   // the item chosen
        Nombre,    // the row of the level's table with that name, under the held codes of `buscarEn`
        // The department or municipality of that name under the held country (and
        // department), which also gives its region or subregion, as the look-ups by
        // name do; nothing below is forgotten unless the rule says so.
        NombreConPadre,
    };
    // A list loaded under the held codes of `filtro`; with `porNombre` the localities
    // come from their table ordered by name instead of through their own loader.
    struct Recarga {
        NivelGeo nivel;
        QList<NivelGeo> filtro;
        bool porNombre = false;
    };
    struct Salida {
        CodigoDe codigo = CodigoDe::Mostrado;
        QList<NivelGeo> buscarEn;
        // Left empty, the level forgets its code and those below (otherwise every
        // code is kept); either way the step ends there.
        bool vacioOlvida = false;
        // Taken, the codes of the levels below are forgotten.
        bool olvidaDebajo = true;
        QList<Recarga> recarga;  // the lists loaded, in this order
        QList<NivelGeo> vacia;   // the lists emptied first; any other list is left as it is
    };
    void reglas(NivelGeo nivel, Salida salida) { salidas_[i(nivel)] = std::move(salida); }
    // Holds the code of what each level's list shows, as its rule takes it (the
    // first item of that name for a level without one); a list that shows nothing
    // keeps its code. Nothing is forgotten or loaded and no list is reported, except
    // the region or subregion that a department or municipality found by name gives,
    // held, shown and reported as leaving would: what an action does with the lists
    // as they stand, the focus events that would have taken them not having come.
    void releer(Niveles niveles);

private:
    static int i(NivelGeo n) { return int(n); }
    void tocar(NivelGeo n);
    bool cargarCon(NivelGeo nivel, const QList<NivelGeo>& filtro, bool porNombre = false);
    QString codigoSegun(NivelGeo nivel) const;
    // Holds the code of what the level's list shows as its rule takes it.
    void tomarCodigo(NivelGeo nivel);
    // The look-ups by name of the department (with its region) and the municipality
    // (with its subregion), shown in those lists.
    void buscarConPadre(NivelGeo nivel, const QString& nombre);

    std::array<QComboBox*, kNiveles> listas_{};
    std::array<QString, kNiveles> codigos_;
    std::function<void(QComboBox*)> tocada_;
    bool porNombre_ = false;
    Bloqueo bloqueo_;
    std::array<std::optional<Salida>, kNiveles> salidas_;
};

}  // namespace vk
