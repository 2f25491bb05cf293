/*
 * Turns the text of a report definition into a DefinicionReporte, or into a message that names the
 * file and, for a badly written line, its number. Control runs from cargar, which reads the file
 * and keeps parsed results, to desdeTexto, which walks the lines, and from there through leerClave
 * to the reader of the current section. The section readers fill the definition piece by piece and
 * report faults through a shared Lector, and the first fault ends the parse. Once all the lines
 * are in, completar checks what no single line can show, such as whether a field's table is read
 * at all, and numbers the fields the layout needs. A definition is therefore handed out only after
 * both stages succeed.
 */
#include "DefinicionReporte.h"

#include "Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringDecoder>

namespace vk::reportes {

namespace {

// Names allowed after '#' in a template. They are kept in lower case because leerPlantilla lowers
// the name before looking it up.
const QStringList kEspeciales = {QStringLiteral("pagina"), QStringLiteral("fecha"), QStringLiteral("titulo"),
                                 QStringLiteral("registros")};
// Built-in formats a field may name after its bar. leerSeccionMapas refuses a map with one of
// these names, so that a format name can never mean both a built-in format and a map.
const QStringList kFormatos = {QStringLiteral("sino"), QStringLiteral("entero"), QStringLiteral("numero"),
                               QStringLiteral("moneda"), QStringLiteral("dias")};

// Default captions of the formulas that name places and the like.
QString etiquetaPorOmision(const QString& formula)
{
    static const QHash<QString, QString> etiquetas = {
        {QStringLiteral("PAIS"), QStringLiteral("País")},
        {QStringLiteral("REGION"), QStringLiteral("Región")},
        {QStringLiteral("DPTO"), QStringLiteral("Departamento")},
        {QStringLiteral("DEPTO"), QStringLiteral("Departamento")},
        {QStringLiteral("SUBREG"), QStringLiteral("Subregión")},
        {QStringLiteral("MPIO"), QStringLiteral("Municipio")},
        {QStringLiteral("ZONA"), QStringLiteral("Zona")},
        {QStringLiteral("LOCALIDAD"), QStringLiteral("Localidad")},
        {QStringLiteral("LOCALI"), QStringLiteral("Localidad")},
        {QStringLiteral("AREA"), QStringLiteral("Área")},
        {QStringLiteral("IPS"), QStringLiteral("Institución")},
        {QStringLiteral("REGIMEN"), QStringLiteral("Régimen")},
        {QStringLiteral("ADMIN"), QStringLiteral("Administradora")},
        {QStringLiteral("ETNIA"), QStringLiteral("Pertenencia étnica")},
        {QStringLiteral("GRUPOPOB"), QStringLiteral("Grupo poblacional")},
        {QStringLiteral("CONGLOMERADO"), QStringLiteral("Conglomerado")},
        {QStringLiteral("VACUNA"), QStringLiteral("Vacuna")},
        {QStringLiteral("GRUPOEDAD"), QStringLiteral("Grupo de edad")},
    };
    // The lookup ignores case and an LBL_ prefix: "lbl_mpio" becomes "LBL_MPIO", then "MPIO", and
    // gives "Municipio".
    QString base = formula.toUpper();
    if (base.startsWith(QLatin1String("LBL_")))
        base = base.mid(4);
    // A formula that is not in the table is its own caption, returned as written, with its case
    // and any prefix intact.
    return etiquetas.value(base, formula);
}

// The result means something only when *ok is true; on an unknown word it is just a placeholder.
// leerLinea relies on *ok to tell an alignment from its other options, so an unknown word is not
// reported here.
Alineacion leerAlineacion(const QString& t, bool* ok)
{
    const QString s = t.trimmed().toLower();
    *ok = true;
    if (s == QLatin1String("izquierda"))
        return Alineacion::Izquierda;
    if (s == QLatin1String("centro"))
        return Alineacion::Centro;
    if (s == QLatin1String("derecha"))
        return Alineacion::Derecha;
    *ok = false;
    return Alineacion::Izquierda;
}

// The return value says whether the word was understood, and the answer itself goes to *valor. On
// any other word *valor keeps what it held.
bool leerSiNo(const QString& t, bool* valor)
{
    const QString s = t.trimmed().toLower();
    if (s == QLatin1String("si") || s == QLatin1String("sí")) {
        *valor = true;
        return true;
    }
    if (s == QLatin1String("no")) {
        *valor = false;
        return true;
    }
    return false;
}

bool esCampo(const QString& t)
{
    const int p = t.indexOf(QLatin1Char('.'));
    // p > 0 refuses both a text without a dot (-1) and one that starts with it (0). Both halves
    // must then pass as identifiers.
    return p > 0 && esIdentificador(t.left(p)) && esIdentificador(t.mid(p + 1));
}

// A constant of a join condition: a text between single quotes (with no quote
// inside) or a plain number.
bool leerConstante(const QString& t, QString* valor)
{
    // The size test keeps a lone quote from counting as both the opening and the closing one. The
    // value is stored without its quotes, so '5' and 5 both yield the text 5.
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) {
        const QString dentro = t.mid(1, t.size() - 2);
        if (dentro.contains(QLatin1Char('\'')))
            return false;
        *valor = dentro;
        return true;
    }
    bool ok = false;
    t.toDouble(&ok);
    if (ok && !t.isEmpty() && (t[0].isDigit() || t[0] == QLatin1Char('-')))
        *valor = t;
    return ok && !t.isEmpty() && (t[0].isDigit() || t[0] == QLatin1Char('-'));
}

bool esNombreFormula(const QString& t)
{
    return esIdentificador(t);
}

// Parses a template; a bare "tabla.columna[|formato]" stands for {tabla.columna[|formato]}.
bool leerPlantilla(const QString& texto, bool permitirCampoSuelto, Plantilla* p, QString* error)
{
    // The target is emptied first, so a template that is read again does not pile up pieces. After
    // a failure it may hold the pieces read before the fault.
    p->piezas.clear();
    const QString t = texto.trimmed();
    // The short form applies only where the caller allows it, which is the content of a column. A
    // text with any brace goes to the general scan below, and so does one that does not look like
    // a field, which then ends up as plain literal text.
    if (permitirCampoSuelto && !t.contains(QLatin1Char('{'))) {
        const QStringList partes = t.split(QLatin1Char('|'));
        if (partes.size() <= 2 && esCampo(partes[0].trimmed())) {
            Plantilla::Pieza pieza;
            pieza.tipo = Plantilla::Pieza::Tipo::Campo;
            pieza.texto = partes[0].trimmed();
            pieza.formato = partes.size() == 2 ? partes[1].trimmed().toLower() : QString();
            p->piezas.append(pieza);
            return true;
        }
    }
    // Plain characters gather here until a brace or the end of the text closes the run. "Página
    // {#pagina} de {@TOTAL}" gives four pieces: the literal "Página ", the special "pagina", the
    // literal " de " and the formula "TOTAL".
    QString literal;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A closing brace that belongs to a reference is skipped by the jump at the end of the
        // loop, so one seen here has no opening brace before it. There is no escape for writing a
        // brace as plain text.
        if (c == QLatin1Char('}')) {
            *error = QStringLiteral("llave de cierre sin abrir");
            return false;
        }
        if (c != QLatin1Char('{')) {
            literal += c;
            continue;
        }
        const int fin = texto.indexOf(QLatin1Char('}'), i + 1);
        if (fin < 0) {
            *error = QStringLiteral("llave sin cerrar");
            return false;
        }
        // The pending literal must be stored before the reference, or the pieces would come out in
        // the wrong order.
        if (!literal.isEmpty()) {
            p->piezas.append({Plantilla::Pieza::Tipo::Literal, literal, {}});
            literal.clear();
        }
        const QString dentro = texto.mid(i + 1, fin - i - 1).trimmed();
        Plantilla::Pieza pieza;
        if (dentro.startsWith(QLatin1Char('@'))) {
            pieza.tipo = Plantilla::Pieza::Tipo::Formula;
            pieza.texto = dentro.mid(1).trimmed();
            if (!esNombreFormula(pieza.texto)) {
                *error = QStringLiteral("nombre de fórmula no válido: {%1}").arg(dentro);
                return false;
            }
        } else if (dentro.startsWith(QLatin1Char('#'))) {
            pieza.tipo = Plantilla::Pieza::Tipo::Especial;
            // Special names are lowered because they are checked against a fixed list, while
            // formula and field names keep the case they were written in.
            pieza.texto = dentro.mid(1).trimmed().toLower();
            if (!kEspeciales.contains(pieza.texto)) {
                *error = QStringLiteral("referencia desconocida: {%1}").arg(dentro);
                return false;
            }
        } else {
            const QStringList partes = dentro.split(QLatin1Char('|'));
            pieza.tipo = Plantilla::Pieza::Tipo::Campo;
            pieza.texto = partes[0].trimmed();
            // The format is lowered to match both kFormatos and the map names, whose keys
            // desdeTexto lowers. Whether it exists can't be checked yet, as [mapas] may come later
            // in the file; completar does that.
            pieza.formato = partes.size() > 1 ? partes[1].trimmed().toLower() : QString();
            if (partes.size() > 2 || !esCampo(pieza.texto)) {
                *error = QStringLiteral("campo no válido: {%1}").arg(dentro);
                return false;
            }
        }
        p->piezas.append(pieza);
        // Lands on the closing brace, and the loop's own increment then steps past it.
        i = fin;
    }
    if (!literal.isEmpty())
        p->piezas.append({Plantilla::Pieza::Tipo::Literal, literal, {}});
    return true;
}

// Carries the position in the text and the place for the message, so that every section reader
// reports faults in the same form. It does not own the string that error points to, which may be
// null when the caller wants no message.
struct Lector {
    QString nombre;
    int linea = 0;
    QString* error = nullptr;
    QString seccion;  // the one the lines read stand in, lower case

    // The result is false in every case, even with nowhere to write the message, so callers can
    // return it directly or assign it to their ok flag.
    bool falla(const QString& texto)
    {
        if (error)
            *error = QStringLiteral("%1, línea %2: %3").arg(nombre).arg(linea).arg(texto);
        return false;
    }
    bool desconocida(const QString& clave)
    {
        return falla(QStringLiteral("clave desconocida en [%1]: %2").arg(seccion, clave));
    }
};

bool leerOperador(const QString& t, Operador* op)
{
    static const QHash<QString, Operador> ops = {
        {QStringLiteral("="), Operador::Igual},       {QStringLiteral("<>"), Operador::Distinto},
        {QStringLiteral("<"), Operador::Menor},       {QStringLiteral("<="), Operador::MenorIgual},
        {QStringLiteral(">"), Operador::Mayor},       {QStringLiteral(">="), Operador::MayorIgual},
    };
    // An operator must match exactly. On an unknown one *op is left alone and the caller words the
    // message.
    if (!ops.contains(t))
        return false;
    *op = ops.value(t);
    return true;
}

// One "opciones | texto" line of a heading or a foot.
bool leerLinea(const QString& valor, LineaDef* l, Lector& lector)
{
    // Only the first bar divides the line, so the text may hold more of them: "centro, negrita |
    // {pac.sexo|sexo}" has two options and a field with a format.
    const int barra = valor.indexOf(QLatin1Char('|'));
    if (barra < 0)
        return lector.falla(QStringLiteral("se esperaba 'opciones | texto'"));
    // Empty options are skipped, so "| texto" is valid and keeps the defaults. If two alignments
    // are given, the last one wins.
    for (const QString& op : valor.left(barra).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString o = op.trimmed().toLower();
        bool ok;
        const Alineacion a = leerAlineacion(o, &ok);
        if (ok)
            l->alineacion = a;
        else if (o == QLatin1String("negrita"))
            l->negrita = true;
        else if (o == QLatin1String("grande"))
            l->grande = true;
        else
            return lector.falla(QStringLiteral("opción de línea desconocida: %1").arg(op.trimmed()));
    }
    QString err;
    // A bare field is not expanded here: "pac.nombre" without braces prints as those very words.
    if (!leerPlantilla(valor.mid(barra + 1).trimmed(), false, &l->plantilla, &err))
        return lector.falla(err);
    return true;
}

// Each section's reader takes one "clave = valor" of its section and says
// whether it was good; a fault is reported through the reader of lines.

bool leerSeccionReporte(DefinicionReporte& d, const QString& clave, const QString& valor, Lector& lector)
{
    bool ok = true;
    if (clave == QLatin1String("titulo")) {
        d.titulo = valor;
    } else if (clave == QLatin1String("orientacion")) {
        if (valor.toLower() == QLatin1String("horizontal"))
            d.horizontal = true;
        else if (valor.toLower() == QLatin1String("vertical"))
            d.horizontal = false;
        else
            ok = lector.falla(QStringLiteral("orientación desconocida: %1").arg(valor));
    } else if (clave == QLatin1String("letra")) {
        d.letra = valor.toDouble(&ok);
        if (!ok || d.letra < 4 || d.letra > 20)
            ok = lector.falla(QStringLiteral("tamaño de letra no válido: %1").arg(valor));
    } else if (clave == QLatin1String("saltoporgrupo")) {
        if (!leerSiNo(valor, &d.saltoPorGrupo))
            ok = lector.falla(QStringLiteral("se esperaba si o no"));
    } else if (clave == QLatin1String("solototales")) {
        if (!leerSiNo(valor, &d.soloTotales))
            ok = lector.falla(QStringLiteral("se esperaba si o no"));
    } else if (clave == QLatin1String("totalregistros")) {
        if (!leerSiNo(valor, &d.totalRegistros))
            ok = lector.falla(QStringLiteral("se esperaba si o no"));
    } else {
        ok = lector.desconocida(clave);
    }
    return ok;
}

// "izquierda|interna|sin tabla [alias] : campo = campo, …" of [datos].
bool leerUnion(DefinicionReporte& d, const QString& valor, Lector& lector)
{
    bool ok = true;
    // Without a colon this is -1, and left(-1) gives the whole text; the first test below refuses
    // that case before the words are used.
    const int dosPuntos = valor.indexOf(QLatin1Char(':'));
    const QStringList p = valor.left(dosPuntos).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    UnionDef u;
    if (dosPuntos < 0 || p.size() < 2 || p.size() > 3)
        ok = lector.falla(QStringLiteral("se esperaba 'izquierda|interna|sin tabla [alias] : campo = campo, …'"));
    else if (p[0].toLower() != QLatin1String("izquierda") && p[0].toLower() != QLatin1String("interna") &&
             p[0].toLower() != QLatin1String("sin"))
        ok = lector.falla(QStringLiteral("unión desconocida: %1").arg(p[0]));
    else if (!esIdentificador(p[1]) || (p.size() == 3 && !esIdentificador(p[2])))
        ok = lector.falla(QStringLiteral("nombre de tabla no válido"));
    // From here on the words are known to be two or three. As an example, "izquierda vacunas v :
    // v.pac = p.id, v.tipo = 'A'" sets izquierda, tabla "vacunas" and alias "v", then stores one
    // equality (v.pac, p.id) and one constant (v.tipo, A).
    if (ok) {
        u.izquierda = p[0].toLower() == QLatin1String("izquierda");
        // With "interna" both flags stay false. A "sin" table is not among the tables read:
        // tablasLeidas leaves it out, and completar lets only its own join name it.
        u.ausente = p[0].toLower() == QLatin1String("sin");
        u.tabla = p[1];
        u.alias = p.value(2);
        // Pairs are cut at commas and then at '=' before quotes are looked at, so a quoted
        // constant can't contain either character.
        for (const QString& par : valor.mid(dosPuntos + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList lados = par.split(QLatin1Char('='));
            const QString izq = lados.value(0).trimmed(), der = lados.value(1).trimmed();
            QString constante;
            // The constant is tried first, and only on the right side. Whatever is not a constant
            // must be a field, or the pair is refused.
            if (lados.size() == 2 && esCampo(izq) && leerConstante(der, &constante)) {
                u.constantes.append({izq, constante});
                continue;
            }
            if (lados.size() != 2 || !esCampo(izq) || !esCampo(der)) {
                ok = lector.falla(QStringLiteral("igualdad de unión no válida: %1").arg(par.trimmed()));
                break;
            }
            u.igualdades.append({izq, der});
        }
        // Constants alone don't satisfy a join: at least one pair must link field to field.
        if (ok && u.igualdades.isEmpty())
            ok = lector.falla(QStringLiteral("la unión no dice cómo se relacionan las tablas"));
        if (ok)
            d.uniones.append(u);
    }
    return ok;
}

bool leerSeccionDatos(DefinicionReporte& d, const QString& clave, const QString& valor, Lector& lector)
{
    bool ok = true;
    if (clave == QLatin1String("tabla")) {
        // The alias is optional, and p.value(1) gives an empty string when it is missing. A second
        // 'tabla' line replaces the first.
        const QStringList p = valor.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (p.isEmpty() || p.size() > 2 || !esIdentificador(p[0]) || (p.size() == 2 && !esIdentificador(p[1])))
            ok = lector.falla(QStringLiteral("se esperaba 'tabla [alias]'"));
        else
            d.tabla = p[0], d.aliasTabla = p.value(1);
    } else if (clave == QLatin1String("unir")) {
        ok = leerUnion(d, valor, lector);
    } else if (clave == QLatin1String("filtro")) {
        // Words are told apart by spaces alone, so the operator needs a space on each side:
        // "pac.edad >= 5" is read and "pac.edad>=5" is refused.
        const QStringList p = valor.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        FiltroDef f;
        // leerOperador fills f.op as part of this test. The value is everything from the third
        // word on, with its inner spaces, so "pac.ciudad = San Juan" filters on "San Juan".
        if (p.size() < 3 || !esCampo(p[0]) || !leerOperador(p[1], &f.op))
            ok = lector.falla(QStringLiteral("se esperaba 'tabla.columna operador valor'"));
        else
            f.campo = p[0], f.valor = valor.section(QLatin1Char(' '), 2, -1, QString::SectionSkipEmpty),
            d.filtros.append(f);
    } else if (clave == QLatin1String("usuario")) {
        if (!esCampo(valor))
            ok = lector.falla(QStringLiteral("se esperaba 'tabla.columna'"));
        else
            d.campoUsuario = valor;
    } else if (clave == QLatin1String("orden")) {
        // Fields are appended in the order written, and the flag is true for a descending one:
        // "pac.nombre, pac.edad desc" gives (pac.nombre, false) and (pac.edad, true). A second
        // 'orden' line adds to the first.
        for (const QString& parte : valor.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList p = parte.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const bool desc = p.size() == 2 && p[1].toLower() == QLatin1String("desc");
            const bool asc = p.size() == 2 && p[1].toLower() == QLatin1String("asc");
            if (p.isEmpty() || !esCampo(p[0]) || (p.size() == 2 && !desc && !asc) || p.size() > 2) {
                ok = lector.falla(QStringLiteral("orden no válido: %1").arg(parte.trimmed()));
                break;
            }
            d.orden.append({p[0], desc});
        }
    } else {
        ok = lector.desconocida(clave);
    }
    return ok;
}

bool leerSeccionMapas(DefinicionReporte& d, const QString& clave, const QString& valor, Lector& lector)
{
    bool ok = true;
    // In this section the key is the name of the map. It arrives in lower case, which lets the
    // lowered format of a field find it.
    if (!esIdentificador(clave) || kFormatos.contains(clave)) {
        ok = lector.falla(QStringLiteral("nombre de mapa no válido: %1").arg(clave));
    } else {
        QHash<QString, QString> mapa;
        for (const QString& par : valor.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Only the first '=' of an entry divides it, so the text may contain others. In
            // "m=Masculino; f=Femenino" the codes are "m" and "f"; codes keep their case, and a
            // repeated code keeps its last text.
            const int p = par.indexOf(QLatin1Char('='));
            if (p < 0) {
                ok = lector.falla(QStringLiteral("se esperaba 'código=texto'"));
                break;
            }
            mapa.insert(par.left(p).trimmed(), par.mid(p + 1).trimmed());
        }
        // A second line with the same map name replaces the whole map; the two are not merged.
        d.mapas.insert(clave, mapa);
    }
    return ok;
}

// [encabezado] and [pie]: their lines go to `destino`.
bool leerSeccionLineas(QList<LineaDef>& destino, const QString& clave, const QString& valor, Lector& lector)
{
    bool ok = true;
    if (clave == QLatin1String("linea")) {
        LineaDef l;
        ok = leerLinea(valor, &l, lector);
        if (ok)
            destino.append(l);
    } else if (clave == QLatin1String("leyendas")) {
        // All the captions of one 'leyendas' line share a single LineaDef, whose template stays
        // empty. "MPIO, IPS: Hospital" gives MPIO the default caption "Municipio" and IPS the
        // caption "Hospital".
        LineaDef l;
        for (const QString& parte : valor.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int p = parte.indexOf(QLatin1Char(':'));
            LeyendaDef ley;
            ley.formula = (p < 0 ? parte : parte.left(p)).trimmed();
            // The default caption is used only when there is no colon. "IPS:" asks for an empty
            // caption and gets one.
            ley.etiqueta = p < 0 ? etiquetaPorOmision(ley.formula) : parte.mid(p + 1).trimmed();
            if (!esNombreFormula(ley.formula)) {
                ok = lector.falla(QStringLiteral("nombre de fórmula no válido: %1").arg(ley.formula));
                break;
            }
            l.leyendas.append(ley);
        }
        if (ok)
            destino.append(l);
    } else {
        ok = lector.desconocida(clave);
    }
    return ok;
}

bool leerSeccionColumnas(DefinicionReporte& d, const QString& clave, const QString& valor, Lector& lector)
{
    bool ok = true;
    if (clave != QLatin1String("columna")) {
        ok = lector.desconocida(clave);
    } else {
        // A content with a format has a bar of its own, so five parts are normal: "Sexo | 12 |
        // centro | pac.sexo|sexo". The first three parts are used as split.
        const QStringList p = valor.split(QLatin1Char('|'));
        ColumnaDef c;
        if (p.size() < 4) {
            ok = lector.falla(QStringLiteral("se esperaba 'título | ancho | alineación | contenido'"));
        } else {
            c.titulo = p[0].trimmed();
            // toInt overwrites ok, which the steps after it use to stop at the first fault, so
            // that a later message does not cover an earlier one.
            c.ancho = p[1].trimmed().toInt(&ok);
            if (!ok || c.ancho < 1 || c.ancho > 200)
                ok = lector.falla(QStringLiteral("ancho no válido: %1").arg(p[1].trimmed()));
            if (ok) {
                c.alineacion = leerAlineacion(p[2], &ok);
                if (!ok)
                    ok = lector.falla(QStringLiteral("alineación desconocida: %1").arg(p[2].trimmed()));
            }
            QString err;
            // The content is taken again from the whole value, from the third bar on, so that the
            // bar before a format is kept. This is the one place where a bare field is allowed
            // without braces.
            if (ok && !leerPlantilla(valor.section(QLatin1Char('|'), 3).trimmed(), true, &c.contenido, &err))
                ok = lector.falla(err);
            // A title is parsed as a template only if it has an opening brace. Otherwise
            // tituloVariable stays without pieces and titulo holds the plain text.
            if (ok && c.titulo.contains(QLatin1Char('{')) && !leerPlantilla(c.titulo, false, &c.tituloVariable, &err))
                ok = lector.falla(err);
            if (ok)
                d.columnas.append(c);
        }
    }
    return ok;
}

bool leerSeccionGrupos(DefinicionReporte& d, const QString& clave, const QString& valor, Lector& lector)
{
    bool ok = true;
    // The bar and the heading after it are optional. Without them the whole value is the field and
    // the heading has no pieces.
    const int barra = valor.indexOf(QLatin1Char('|'));
    GrupoDef g;
    g.campo = (barra < 0 ? valor : valor.left(barra)).trimmed();
    QString err;
    if (clave != QLatin1String("grupo"))
        ok = lector.desconocida(clave);
    else if (!esCampo(g.campo))
        ok = lector.falla(QStringLiteral("se esperaba 'tabla.columna | encabezado'"));
    else if (barra >= 0 && !leerPlantilla(valor.mid(barra + 1).trimmed(), false, &g.encabezado, &err))
        ok = lector.falla(err);
    // Groups keep the order of the file, and completar goes through them in that order.
    if (ok)
        d.grupos.append(g);
    return ok;
}

bool leerSeccionTotales(DefinicionReporte& d, const QString& clave, const QString& valor, Lector& lector)
{
    bool ok = true;
    // The order of the tests matters: p[1] is read only after the size is known to be 2.
    const QStringList p = valor.split(QLatin1Char('|'));
    TotalDef t;
    if (clave != QLatin1String("total"))
        ok = lector.desconocida(clave);
    else if (p.size() != 2 || !esCampo(p[0].trimmed()))
        ok = lector.falla(QStringLiteral("se esperaba 'tabla.columna | suma|cuenta'"));
    else if (p[1].trimmed().toLower() != QLatin1String("suma") && p[1].trimmed().toLower() != QLatin1String("cuenta"))
        ok = lector.falla(QStringLiteral("total desconocido: %1").arg(p[1].trimmed()));
    if (ok) {
        t.campo = p[0].trimmed();
        t.cuenta = p[1].trimmed().toLower() == QLatin1String("cuenta");
        d.totales.append(t);
    }
    return ok;
}

bool leerSeccionGrafico(DefinicionReporte& d, const QString& clave, const QString& valor, Lector& lector)
{
    bool ok = true;
    // The first key of [grafico] creates the chart, and later keys add to it. A section header
    // with no keys under it leaves the report without a chart.
    if (!d.grafico)
        d.grafico = GraficoDef();
    GraficoDef& g = *d.grafico;
    QString err;
    if (clave == QLatin1String("tipo")) {
        if (valor.toLower() == QLatin1String("barras"))
            g.barras = true;
        else if (valor.toLower() == QLatin1String("lineas") || valor.toLower() == QLatin1String("líneas"))
            g.barras = false;
        else
            ok = lector.falla(QStringLiteral("tipo de gráfico desconocido: %1").arg(valor));
    } else if (clave == QLatin1String("categoria")) {
        if (!esCampo(valor))
            ok = lector.falla(QStringLiteral("se esperaba 'tabla.columna'"));
        g.categoria = valor;
    } else if (clave == QLatin1String("serie")) {
        const int barra = valor.indexOf(QLatin1Char('|'));
        // A series without a bar has an empty label. Each 'serie' line adds another one, and
        // completar later asks for at least one.
        GraficoDef::Serie s{(barra < 0 ? valor : valor.left(barra)).trimmed(),
                            barra < 0 ? QString() : valor.mid(barra + 1).trimmed()};
        if (!esCampo(s.campo))
            ok = lector.falla(QStringLiteral("se esperaba 'tabla.columna | etiqueta'"));
        g.series.append(s);
    } else if (clave == QLatin1String("minimo") || clave == QLatin1String("maximo")) {
        // v is stored even when the conversion fails, but the false result makes desdeTexto
        // discard the definition along with it.
        const double v = valor.toDouble(&ok);
        if (!ok)
            ok = lector.falla(QStringLiteral("no es un número: %1").arg(valor));
        (clave == QLatin1String("minimo") ? g.minimo : g.maximo) = v;
    } else if (clave == QLatin1String("referencia")) {
        const int barra = valor.indexOf(QLatin1Char('|'));
        GraficoDef::Referencia r;
        r.etiqueta = barra < 0 ? QString() : valor.mid(barra + 1).trimmed();
        // The part before the bar is a template, so it can be a plain number or a formula in
        // braces. That it names no field is checked in completar.
        if (!leerPlantilla((barra < 0 ? valor : valor.left(barra)).trimmed(), false, &r.valor, &err))
            ok = lector.falla(err);
        g.referencias.append(r);
    } else if (clave == QLatin1String("alto")) {
        g.alto = valor.toDouble(&ok);
        if (!ok || g.alto < 50 || g.alto > 1000)
            ok = lector.falla(QStringLiteral("alto no válido: %1").arg(valor));
    } else if (clave == QLatin1String("titulo")) {
        if (!leerPlantilla(valor, false, &g.titulo, &err))
            ok = lector.falla(err);
    } else {
        ok = lector.desconocida(clave);
    }
    return ok;
}

// One "clave = valor" line, read by the reader of the section it stands in.
bool leerClave(DefinicionReporte& d, const QString& clave, const QString& valor, Lector& lector)
{
    // desdeTexto has already refused unknown section names, so the end of this chain is reached
    // only by a key that stands before the first section header, while the name is still empty.
    const QString& seccion = lector.seccion;
    if (seccion == QLatin1String("reporte"))
        return leerSeccionReporte(d, clave, valor, lector);
    if (seccion == QLatin1String("datos"))
        return leerSeccionDatos(d, clave, valor, lector);
    if (seccion == QLatin1String("mapas"))
        return leerSeccionMapas(d, clave, valor, lector);
    if (seccion == QLatin1String("encabezado") || seccion == QLatin1String("pie"))
        return leerSeccionLineas(seccion == QLatin1String("pie") ? d.pie : d.encabezado, clave, valor, lector);
    if (seccion == QLatin1String("columnas"))
        return leerSeccionColumnas(d, clave, valor, lector);
    if (seccion == QLatin1String("grupos"))
        return leerSeccionGrupos(d, clave, valor, lector);
    if (seccion == QLatin1String("totales"))
        return leerSeccionTotales(d, clave, valor, lector);
    if (seccion == QLatin1String("grafico"))
        return leerSeccionGrafico(d, clave, valor, lector);
    return lector.falla(QStringLiteral("clave fuera de sección: %1").arg(clave));
}

}  // namespace

// ------------------------------------------------------------------ Plantilla

QStringList Plantilla::campos() const
{
    // Fields come in the order of the text, and one that is used twice appears twice.
    QStringList r;
    for (const Pieza& p : piezas)
        if (p.tipo == Pieza::Tipo::Campo)
            r.append(p.texto);
    return r;
}

QStringList Plantilla::formulas() const
{
    QStringList r;
    for (const Pieza& p : piezas)
        if (p.tipo == Pieza::Tipo::Formula)
            r.append(p.texto);
    return r;
}

// The field when the template is that field and nothing else, and an empty string otherwise.
// completar uses it to match a total with its column: "{dat.dosis}" qualifies, while "{dat.dosis}
// u." has a second piece and does not.
QString Plantilla::campoUnico() const
{
    if (piezas.size() == 1 && piezas[0].tipo == Pieza::Tipo::Campo)
        return piezas[0].texto;
    return {};
}

// ------------------------------------------------------------------ DefinicionReporte

QString DefinicionReporte::carpetaPorOmision()
{
    return unirRuta(carpetaRecursos(), QStringLiteral("Reportes"));
}

QString DefinicionReporte::buscarArchivo(const QString& archivoReporte, const QString& carpeta)
{
    QString nombre = archivoReporte.trimmed();
    // Drops any folder written with the name, with either kind of slash, so the search stays
    // within carpeta. Without a slash both searches give -1 and the whole name remains;
    // "C:\viejo\Dosis.def" becomes "Dosis.def".
    const int barra = qMax(nombre.lastIndexOf(QLatin1Char('\\')), nombre.lastIndexOf(QLatin1Char('/')));
    nombre = nombre.mid(barra + 1);
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String(".."))
        return {};
    const QDir dir(carpeta);
    const QString exacto = dir.filePath(nombre);
    // The exact name wins. The scan of the folder that follows is for file systems that tell upper
    // from lower case, where the name may have been written differently; it takes the first match
    // in the listing.
    if (QFileInfo(exacto).isFile())
        return exacto;
    const QStringList archivos = dir.entryList(QDir::Files);
    for (const QString& a : archivos)
        if (a.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(a);
    return {};
}

std::optional<DefinicionReporte> DefinicionReporte::cargar(const QString& ruta, QString* error)
{
    QFile f(ruta);
    const QString nombre = QFileInfo(ruta).fileName();
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("No se puede leer el reporte %1").arg(nombre);
        return std::nullopt;
    }
    // The file is read on every call, since its bytes are what decides whether the kept definition
    // still holds.
    const QByteArray bytes = f.readAll();
    // A report asked again reads the same file: reading it is cheap beside parsing
    // it, so the definition read last from a path is kept with the bytes it came
    // from and given again while the file holds exactly those bytes.
    struct Leida {
        QByteArray bytes;
        DefinicionReporte definicion;
    };
    // The mutex guards leidas, which every call shares. It is held for the lookup and for the
    // insertion but not while parsing, so two threads may parse the same file at once; the later
    // one just overwrites an equal entry.
    static QMutex cerrojo;
    static QHash<QString, Leida> leidas;
    {
        const QMutexLocker bloqueo(&cerrojo);
        // A hit returns a copy made while the lock is still held, with the field index already
        // built, and leaves *error as it was.
        const auto it = leidas.constFind(ruta);
        if (it != leidas.constEnd() && it->bytes == bytes)
            return it->definicion;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    // hasError can be asked only after decode has gone over the bytes. Latin-1 gives every byte a
    // character, so this second reading can't fail.
    if (utf8.hasError())
        texto = QString::fromLatin1(bytes);  // a file saved as Windows-1252 still reads
    std::optional<DefinicionReporte> d = desdeTexto(texto, nombre, error);
    // Only good definitions are kept. A faulty file is parsed again on each call, which also
    // writes its message again.
    if (d) {
        const QMutexLocker bloqueo(&cerrojo);
        // Keeps the store from growing without limit: at 256 paths it is emptied whole, and it
        // fills again as reports are asked for.
        if (leidas.size() >= 256)
            leidas.clear();
        leidas.insert(ruta, Leida{bytes, *d});
    }
    return d;
}

// Works on text alone, so it can be used without a file; nombre serves for the definition's name
// and for the messages. It stops at the first fault and returns nothing, even if earlier lines
// were good.
std::optional<DefinicionReporte> DefinicionReporte::desdeTexto(const QString& texto, const QString& nombre,
                                                                QString* error)
{
    DefinicionReporte d;
    d.nombre = nombre;
    Lector lector{nombre, 0, error, {}};
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    static const QSet<QString> secciones = {QStringLiteral("reporte"),    QStringLiteral("datos"),
                                            QStringLiteral("mapas"),      QStringLiteral("encabezado"),
                                            QStringLiteral("columnas"),   QStringLiteral("grupos"),
                                            QStringLiteral("totales"),    QStringLiteral("pie"),
                                            QStringLiteral("grafico")};

    for (const QString& cruda : lineas) {
        // Counted before blank lines and comments are skipped, so the number in a message matches
        // the one an editor shows, starting at 1.
        ++lector.linea;
        // Trimming also removes the carriage return that Windows line ends leave after the split
        // on line feeds.
        const QString linea = cruda.trimmed();
        // '#' starts a comment only at the beginning of a line; further on it is ordinary text, as
        // "{#pagina}" needs.
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('#')))
            continue;
        if (linea.startsWith(QLatin1Char('['))) {
            // The comma operator writes the message, drops its false and returns the empty
            // optional.
            if (!linea.endsWith(QLatin1Char(']')))
                return lector.falla(QStringLiteral("sección mal escrita")), std::nullopt;
            // A section may be opened more than once, as its keys simply go on filling the same
            // definition.
            lector.seccion = linea.mid(1, linea.size() - 2).trimmed().toLower();
            if (!secciones.contains(lector.seccion))
                return lector.falla(QStringLiteral("sección desconocida: %1").arg(lector.seccion)), std::nullopt;
            continue;
        }
        // The first '=' ends the key and later ones stay in the value, which joins, maps and
        // filters depend on. The test below refuses both a line without '=' (-1) and one without a
        // key (0).
        const int igual = linea.indexOf(QLatin1Char('='));
        if (igual <= 0)
            return lector.falla(QStringLiteral("se esperaba 'clave = valor'")), std::nullopt;
        const QString clave = linea.left(igual).trimmed().toLower();
        const QString valor = linea.mid(igual + 1).trimmed();
        if (!leerClave(d, clave, valor, lector))
            return std::nullopt;
    }
    lector.linea = 0;
    // Must come after the last line, because sections may stand in any order and a column can name
    // a table or a map declared below it.
    if (!d.completar(error))
        return std::nullopt;
    return d;
}

// The main table comes first, then the joined ones in file order. "sin" tables are left out
// because a report can't show fields of them.
QList<DefinicionReporte::TablaLeida> DefinicionReporte::tablasLeidas() const
{
    QList<TablaLeida> r{{tabla, aliasTabla}};
    for (const UnionDef& u : uniones)
        if (!u.ausente)
            r.append({u.tabla, u.alias});
    return r;
}

void DefinicionReporte::registrarCampo(const QString& campo)
{
    // Names are compared in lower case, so "Pac.Nombre" and "pac.nombre" share one entry, spelled
    // as it was first seen.
    if (campo.isEmpty() || indice_.contains(campo.toLower()))
        return;
    // The size before the append is the position the field is about to take; swapping these two
    // steps would shift every index by one.
    indice_.insert(campo.toLower(), int(campos_.size()));
    campos_.append(campo);
}

// Checks the references against the tables read and lists the fields the layout needs.
bool DefinicionReporte::completar(QString* error)
{
    auto falla = [&](const QString& t) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(nombre, t);
        return false;
    };
    if (tabla.isEmpty())
        return falla(QStringLiteral("falta 'tabla' en [datos]"));
    // The names by which fields may refer to tables, in lower case. The set is completed before
    // any check, so a join may name a table that is joined after it.
    QSet<QString> referencias;
    for (const TablaLeida& t : tablasLeidas()) {
        const QString r = t.referencia().toLower();
        if (referencias.contains(r))
            return falla(QStringLiteral("la tabla %1 se lee dos veces sin alias").arg(t.referencia()));
        referencias.insert(r);
    }
    auto tablaConocida = [&](const QString& campo) { return referencias.contains(campo.section(QLatin1Char('.'), 0, 0).toLower()); };
    // donde says which part of the report holds the field, and ends up as the start of the
    // message.
    auto revisar = [&](const QString& campo, const QString& donde) {
        if (!tablaConocida(campo))
            return falla(QStringLiteral("%1 nombra %2, de una tabla que el reporte no lee").arg(donde, campo));
        return true;
    };
    auto revisarPlantilla = [&](const Plantilla& p, const QString& donde) {
        for (const Plantilla::Pieza& pieza : p.piezas) {
            // Literals need no check, special names were checked while parsing, and formula names
            // are not checked at this stage.
            if (pieza.tipo != Plantilla::Pieza::Tipo::Campo)
                continue;
            if (!revisar(pieza.texto, donde))
                return false;
            if (!pieza.formato.isEmpty() && !kFormatos.contains(pieza.formato) && !mapas.contains(pieza.formato))
                return falla(QStringLiteral("%1: formato desconocido '%2'").arg(donde, pieza.formato));
            // Checking and registering go together, so each field shown by a template gets its
            // place in campos_ in the order of these calls: groups, columns, heading and foot,
            // chart.
            registrarCampo(pieza.texto);
        }
        return true;
    };

    for (const UnionDef& u : uniones) {
        // the equalities of a "sin" table name it beside the tables read
        const QString propia = (u.alias.isEmpty() ? u.tabla : u.alias).toLower();
        // A "sin" table is not in referencias, so a clash with a table that is read has to be
        // looked for separately.
        if (u.ausente && referencias.contains(propia))
            return falla(QStringLiteral("la tabla %1 se lee dos veces sin alias").arg(u.alias.isEmpty() ? u.tabla : u.alias));
        // In a "sin" join a field of the absent table passes without further check, and any other
        // must belong to a table that is read. In the other joins both sides must.
        for (const auto& par : u.igualdades)
            for (const QString& campo : {par.first, par.second})
                if (!(u.ausente && campo.section(QLatin1Char('.'), 0, 0).toLower() == propia) &&
                    !revisar(campo, QStringLiteral("una unión")))
                    return false;
        for (const auto& par : u.constantes)
            if (!(u.ausente && par.first.section(QLatin1Char('.'), 0, 0).toLower() == propia) &&
                !revisar(par.first, QStringLiteral("una unión")))
                return false;
    }
    // Fields of joins, filters, 'usuario' and the order are checked but not registered, as the
    // layout does not show them.
    for (const FiltroDef& f : filtros)
        if (!revisar(f.campo, QStringLiteral("un filtro")))
            return false;
    if (!campoUsuario.isEmpty() && !revisar(campoUsuario, QStringLiteral("'usuario'")))
        return false;
    for (const auto& o : orden)
        if (!revisar(o.first, QStringLiteral("el orden")))
            return false;

    // A chart alone is enough for a report, and so are columns alone.
    if (columnas.isEmpty() && !grafico)
        return falla(QStringLiteral("el reporte no tiene columnas ni gráfico"));
    for (const GrupoDef& g : grupos) {
        if (!revisar(g.campo, QStringLiteral("un grupo")))
            return false;
        // The group's own field is registered even if its heading doesn't mention it.
        registrarCampo(g.campo);
        if (!revisarPlantilla(g.encabezado, QStringLiteral("un grupo")))
            return false;
    }
    for (const ColumnaDef& c : columnas)
        if (!revisarPlantilla(c.contenido, QStringLiteral("la columna '%1'").arg(c.titulo)) ||
            !revisarPlantilla(c.tituloVariable, QStringLiteral("el título de la columna '%1'").arg(c.titulo)))
            return false;
    // A total needs a column whose content is exactly its field. That column has already
    // registered the field, so nothing is registered here.
    for (const TotalDef& t : totales) {
        bool enColumna = false;
        for (const ColumnaDef& c : columnas)
            enColumna = enColumna || c.contenido.campoUnico().compare(t.campo, Qt::CaseInsensitive) == 0;
        if (!enColumna)
            return falla(QStringLiteral("el total de %1 no tiene columna").arg(t.campo));
    }
    if (soloTotales && totales.isEmpty())
        return falla(QStringLiteral("'soloTotales' pide al menos un total en [totales]"));
    for (const LineaDef& l : encabezado + pie)
        if (!revisarPlantilla(l.plantilla, QStringLiteral("una línea")))
            return false;
    if (grafico) {
        // These can't be asked for while the chart's lines are read, since its keys may come in
        // any order.
        if (grafico->categoria.isEmpty() || grafico->series.isEmpty())
            return falla(QStringLiteral("el gráfico necesita 'categoria' y al menos una 'serie'"));
        if (!revisar(grafico->categoria, QStringLiteral("el gráfico")))
            return false;
        registrarCampo(grafico->categoria);
        for (const auto& s : grafico->series) {
            if (!revisar(s.campo, QStringLiteral("el gráfico")))
                return false;
            registrarCampo(s.campo);
        }
        if (!revisarPlantilla(grafico->titulo, QStringLiteral("el gráfico")))
            return false;
        for (const auto& r : grafico->referencias) {
            // A reference is one value for the whole chart, so it can't depend on a field, which
            // changes from record to record.
            if (!r.valor.campos().isEmpty())
                return falla(QStringLiteral("una referencia del gráfico debe ser un número o una fórmula"));
        }
    }
    return true;
}

}  // namespace vk::reportes
