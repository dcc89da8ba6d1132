// SPDX-License-Identifier: GPL-3.0-or-later
// Answers mate-in-2 requests from the command line, with the workbench's own
// engine: one board string a line in, one answer string a line out. Or lists
// the legal moves of one side. Or solves through an external engine, and
// checks it against the own one. Or analyses each two-mover in full. Or
// checks every problem of a collection file, or writes it in another format.

#include <chrono>
#include <exception>
#include <iostream>
#include <thread>

#include <unistd.h>
#include <optional>
#include <string>
#include <vector>

#include "AnalysisTextU.h"
#include "CollectionRun.h"
#include "Problem.h"
#include "PublishedKeys.h"
#include "EngineCheckU.h"
#include "Error.h"
#include "Game.h"
#include "HelpSolver.h"
#include "InternalEngine.h"
#include "MoveU.h"
#include "PositionU.h"
#include "ProblemAnalysisU.h"
#include "ProgramInfoU.h"
#include "SolutionTextU.h"
#include "Solver.h"
#include "Stipulation.h"

namespace {

// Printed on out for --help, with exit code 0, and on err after the error message for wrong
// arguments, with exit code 2. Some limits and defaults appear here as plain numbers while the
// code takes them from constants, such as kMostTableMegabytes, kDefaultTableMegabytes and
// kDefaultLimitSeconds, so a change to one of those has to be repeated in this text.
constexpr const char* kUsage =
    "Uso: brivana-solve [--request RICHIESTA | --moves bianco|nero] [SCACCHIERA...]\n"
    "     brivana-solve --analisi [--stipulazione S] [--gioco-apparente] [--tentativi N]\n"
    "                   [--json] [-j N] [--tabella MB] [SCACCHIERA...]\n"
    "     brivana-solve --motore SERVIZIO [--confronta] [--request RICHIESTA] [SCACCHIERA...]\n"
    "     brivana-solve --raccolta FILE [--json] [-j N] [--limite SECONDI] [--parte K/N]\n"
    "     brivana-solve --converti FILE USCITA\n"
    "\n"
    "Per ogni scacchiera (dagli argomenti o, se non ce ne sono, una per riga\n"
    "dallo standard input) chiede al motore interno se il bianco, al tratto,\n"
    "matta in due mosse, e stampa una risposta per riga, per esempio\n"
    "ok,P4445,74,R4635,P4546,...: esito, mossa chiave, tempo in millisecondi,\n"
    "poi ogni risposta del nero con il matto del bianco.\n"
    "\n"
    "SCACCHIERA  i pezzi separati da virgole, ciascuno lettera, colonna, traversa:\n"
    "            r58,R51,T11 (re nero e8, re bianco e1, torre bianca a1);\n"
    "            lettere t c a d r p (torre, cavallo, alfiere, donna, re, pedone),\n"
    "            maiuscole per il bianco; colonna 1-8 o a-h, traversa 1-8.\n"
    "            Un nome che finisce in .kvb e' un file di scacchiera del programma.\n"
    "            Con --analisi anche una FEN intera, con l'arrocco e l'en passant:\n"
    "            \"4k3/8/4K3/8/8/8/8/R7 w - - 0 1\" (il tratto e' sempre del bianco).\n"
    "--request   algoritmo (minimax o alfabeta), tempo (y o n), dettagli (y o n);\n"
    "            predefinita: alfabeta,y,y\n"
    "--moves     invece di risolvere, stampa le mosse legali del lato indicato,\n"
    "            separate da virgole, nell'ordine in cui le genera il motore.\n"
    "--motore SERVIZIO  risolve con il motore esterno del servizio, sul\n"
    "            collegamento tra programmi (avviandolo se serve); le risposte\n"
    "            arrivano al servizio \"brivana\", che un Brivana aperto tiene.\n"
    "--confronta con --motore, risolve ogni scacchiera anche con il motore interno\n"
    "            e stampa ogni differenza e un riepilogo; senza scacchiere, i\n"
    "            problemi di prova forniti con il programma.\n"
    "--analisi   invece della sola risposta, l'analisi completa del problema con le\n"
    "            regole dei problemisti (promozione a donna, torre, alfiere o cavallo;\n"
    "            arrocco dalla posizione dei pezzi o dalla FEN; en passant solo dalla\n"
    "            FEN nel diagramma): tutte le chiavi (più di una: problema cotto;\n"
    "            una che arriva prima: soluzione corta), la minaccia di ciascuna o il\n"
    "            blocco, le varianti fino all'ultima mossa con tutte le continuazioni\n"
    "            del bianco (duali e varianti corte segnate), i tentativi con le\n"
    "            confutazioni, il gioco apparente e i matti in una mossa, come\n"
    "            colonna di problemi (ogni mossa di una variante su una riga,\n"
    "            rientrata secondo la profondità), con una riga vuota dopo ogni analisi.\n"
    "--stipulazione S  con --analisi: che cosa chiede il problema: #N matto in N\n"
    "            mosse, s#N automatto (il bianco costringe il nero a dargli matto),\n"
    "            r#N matto riflesso (un automatto in cui chi può dare matto in una\n"
    "            mossa deve darlo), h#N aiutomatto (il nero muove per primo e i due\n"
    "            lati collaborano perché il bianco dia matto alla sua N-esima mossa),\n"
    "            h#N.5 (muove per primo il bianco); N da 1 a 20; predefinita #2.\n"
    "            Chi muove per primo lo dice la stipulazione, non la FEN. Di un\n"
    "            aiutomatto tutte le soluzioni, contate, una per riga (duali\n"
    "            segnati). Una stipulazione che il programma non risolve (stalli)\n"
    "            dà \"non supportato\" con il motivo.\n"
    "--gioco-apparente  con --stipulazione h#N: anche il gioco apparente, le\n"
    "            soluzioni di h#(N-0,5) nel diagramma con il bianco che muove per\n"
    "            primo (\"1...Cc3 2.Rc4 Te4#\").\n"
    "--tentativi N  con --analisi: un tentativo e' una prima mossa confutata da\n"
    "            almeno 1 e al massimo N risposte del nero (N intero da 1 a 99;\n"
    "            predefinito 1).\n"
    "--tabella MB  con --analisi e --stipulazione: la memoria della tabella delle\n"
    "            posizioni già risolte, in megabyte (da 1 a 256; predefinita 256).\n"
    "--json      con --analisi: un oggetto JSON per riga,\n"
    "            {\"board\": scacchiera data, \"verdict\": esito del motore,\n"
    "             \"mates_in_one\": [...], \"keys\": [{\"move\", \"check\", \"threats\",\n"
    "             \"variations\": [{\"defence\", \"mates\"}]}], \"tries\": [{\"move\",\n"
    "             \"check\", \"refutations\"}], \"set_play\": [{\"defence\", \"mates\"}],\n"
    "             \"ms\": millisecondi}; le mosse da casa a casa (e2e4), la promozione\n"
    "            con il pezzo in minuscolo (e7e8q, n, b, r), l'arrocco come mossa\n"
    "            del re (e1g1), l'en passant come mossa del pedone. Una posizione\n"
    "            rifiutata dal motore ha il suo esito e liste vuote.\n"
    "            Con --stipulazione l'oggetto ha anche \"stipulation\" (\"#3\",\n"
    "            \"s#2\"), l'esito e' quello del solutore (ok, senza soluzione, il\n"
    "            motivo del rifiuto o di \"non supportato\"), ogni chiave ha\n"
    "            \"length\" (le mosse in cui forza lo scopo), e una difesa e'\n"
    "            {\"defence\", \"mates\"} se la mossa seguente del bianco chiude il\n"
    "            gioco, {\"defence\", \"continuations\": [{\"move\", \"check\",\n"
    "            \"threats\", \"variations\"}]} se no, {\"defence\", \"mate\": true} per\n"
    "            il matto che il nero da' in un automatto. Di un aiutomatto\n"
    "            {\"board\", \"stipulation\", \"verdict\", \"count\", \"solutions\":\n"
    "            [[ogni semimossa dalla prima], ...], \"set_play\", \"ms\"}.\n"
    "--raccolta FILE  verifica ogni problema di una raccolta (.olv YAML, .pgn,\n"
    "            .inp dei solutori, testo con una posizione per riga) risolvendolo\n"
    "            secondo la sua condizione (#n, s#n, r#n, h#n, h#n.5, n da 1 a\n"
    "            20): una riga per problema (numero, stato, chiavi trovate, chiavi\n"
    "            pubblicate; di un aiutomatto le soluzioni trovate e quelle intese;\n"
    "            ogni gemello dopo il problema), poi il conto degli stati. Stati:\n"
    "            corretto, cotto, chiave diversa, senza soluzione, tempo scaduto,\n"
    "            non supportato (stalli, serie, studi, forme di gemelli\n"
    "            sconosciute), errore. Con --json l'oggetto della soluzione come\n"
    "            con --analisi --stipulazione, con \"problem\", \"state\",\n"
    "            \"published_keys\", \"authors\", \"source\", \"date\" e \"reason\",\n"
    "            \"intended\" per un aiutomatto e \"twins\": [{\"name\", \"changes\",\n"
    "            \"fen\", \"state\", ...}] per i gemelli; il conto va su stderr.\n"
    "            Uscita 1 se un problema non si legge.\n"
    "-j N        con --raccolta o --analisi: i thread (predefinito: tutti i core);\n"
    "            l'analisi con --stipulazione divide tra loro le prime mosse.\n"
    "--limite SECONDI  con --raccolta: il tempo massimo di ciascun problema\n"
    "            (predefinito 60); oltre, il problema è \"tempo scaduto\" con il\n"
    "            tempo speso e la verifica continua.\n"
    "--parte K/N con --raccolta: solo i problemi il cui numero (dal primo, 1)\n"
    "            diviso per N dà resto K, K da 0 a N-1: N verifiche, una per\n"
    "            ogni K, si dividono la raccolta e le loro righe insieme sono\n"
    "            quelle di una verifica sola.\n"
    "--converti FILE USCITA  scrive i problemi della raccolta FILE in USCITA,\n"
    "            nel formato che ne nomina l'estensione: .olv (banca dati di\n"
    "            problemi, YAML), .pgn, .txt (una posizione per riga), .tex\n"
    "            (LaTeX per il pacchetto diagram); ogni problema che il formato\n"
    "            non puo' contenere va su stderr con il motivo. Uscita 1 se un\n"
    "            problema non si legge o non si scrive.\n"
    "--help      questo testo.\n"
    "--version   versione e licenza.\n"
    "\n"
    "Un errore su una riga va su stderr e le righe seguenti sono risolte lo stesso;\n"
    "l'uscita è 0 solo se ogni riga ha avuto risposta (1 altrimenti, 2 per\n"
    "argomenti sbagliati).\n";

// What ParseArguments found. An empty optional means that the option was not given, which lets the
// checks at the end of ParseArguments tell an absent option from one given with its default value;
// the default itself is filled in with value_or where the option is used.
struct TOptions {
    // Handed on as it was typed: ParseArguments does not look inside it. A request without three
    // fields therefore fails on each board in turn, when ProcessRequest raises its error, and not
    // as a wrong argument.
    std::string request = "alfabeta,y,y";
    std::optional<std::string> movesSide;  // "bianco" or "nero"
    bool analysis = false;
    std::optional<int> tryLimit;  // with analysis
    // When set, the analysis goes through the solver (SolutionText); when empty, through the
    // analysis of two-movers.
    std::optional<workbench::TStipulation> stipulation;  // with analysis
    std::optional<size_t> tableMegabytes;                // with a stipulation
    bool setPlay = false;                                // with a helpmate
    bool json = false;            // with analysis
    // Board strings, FENs or names of .kvb files, in the order given. When empty, the inputs are
    // read from the standard input, one a line, except with compare.
    std::vector<std::string> boards;
    bool help = false;
    bool version = false;
    // The external engine to solve with, and whether to compare it.
    std::optional<std::string> engine;
    // Accepted only together with engine. It also stops SolveWithEngine from reading the standard
    // input when no board is given.
    bool compare = false;
    // The collection to check, on how many threads.
    std::optional<std::string> collection;
    // From 1 to 999; also used by the analysis. ThreadsOf gives the number when this is empty.
    std::optional<unsigned> threads;
    // The collection to convert, and the file to write it to.
    std::optional<std::pair<std::string, std::string>> conversion;
    std::optional<unsigned> limitSeconds;
    std::optional<workbench::TCollectionPart> part;
};

// "K/N" with N from 1 and K from 0 to N - 1.
std::optional<workbench::TCollectionPart> PartOf(const std::string& text)
{
    // The first slash splits the text. A second one ends up in the right half, where the digit
    // test refuses it: "1/2/3" gives "1" and "2/3".
    const size_t slash = text.find('/');
    // Reads plain digits only, so a sign, a blank or an empty half is refused. The limit of six
    // digits keeps the value below 1000000, so stoul cannot go out of range and throw.
    const auto number = [](const std::string& digits) -> std::optional<size_t> {
        if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return static_cast<size_t>(std::stoul(digits));
    };
    // Has to come before the two substr calls: with npos both would return the whole text, since
    // npos + 1 wraps round to 0.
    if (slash == std::string::npos)
        return std::nullopt;
    const std::optional<size_t> part = number(text.substr(0, slash));
    const std::optional<size_t> parts = number(text.substr(slash + 1));
    // K is a remainder of a division by N, hence below N: "0/4" and "3/4" pass, "4/4" does not.
    // Zero parts are refused because no remainder exists for them.
    if (!part || !parts || *parts == 0 || *part >= *parts)
        return std::nullopt;
    return workbench::TCollectionPart{*part, *parts};
}

// False, with a message, for arguments that cannot be understood.
bool ParseArguments(const std::vector<std::string>& args, TOptions& options, std::string& error)
{
    // A branch that takes a value moves i past it, so the value is never read as an option itself:
    // "--request --json" makes "--json" the request. When an option is repeated the last value
    // stays, while boards add up.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--confronta") {
            options.compare = true;
        } else if (arg == "--request" || arg == "--moves" || arg == "--motore") {
            // Tested before args[++i] below, which would read past the end if the option were the
            // last argument.
            if (i + 1 >= args.size()) {
                error = arg + " vuole un valore";
                return false;
            }
            const std::string& value = args[++i];
            if (arg == "--request") {
                options.request = value;
            } else if (arg == "--motore") {
                options.engine = value;
            } else if (value == "bianco" || value == "nero") {
                // Kept as the word itself, since LegalMoves hands it to SetFromString as the side
                // to move.
                options.movesSide = value;
            } else {
                error = "--moves vuole bianco o nero, non '" + value + "'";
                return false;
            }
        } else if (arg == "--raccolta" || arg == "-j") {
            if (i + 1 >= args.size()) {
                error = arg + " vuole un valore";
                return false;
            }
            const std::string& value = args[++i];
            // For -j the tests run from left to right: not empty, at most three characters, digits
            // only, and only then stoi, which can thus neither throw nor overflow. "0" and "000"
            // get as far as stoi and are refused as less than 1.
            if (arg == "--raccolta") {
                options.collection = value;
            } else if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos
                       || std::stoi(value) < 1) {
                error = "-j vuole un numero di thread da 1 a 999, non '" + value + "'";
                return false;
            } else {
                options.threads = static_cast<unsigned>(std::stoi(value));
            }
        } else if (arg == "--converti") {
            // Two values are needed here, so the last index read is i + 2. Neither of them is
            // checked: any text is taken as a file name, even one that starts with dashes.
            if (i + 2 >= args.size()) {
                error = "--converti vuole il file della raccolta e quello da scrivere";
                return false;
            }
            options.conversion = {args[i + 1], args[i + 2]};
            i += 2;
        } else if (arg == "--limite" || arg == "--parte") {
            if (i + 1 >= args.size()) {
                error = arg + " vuole un valore";
                return false;
            }
            const std::string& value = args[++i];
            if (arg == "--parte") {
                // PartOf returns nothing for every malformed text, so the empty optional serves as
                // the error sign. It is not mistaken for an absent option, because the parse ends
                // here.
                options.part = PartOf(value);
                if (!options.part) {
                    error = "--parte vuole K/N con N da 1 e K da 0 a N-1, non '" + value + "'";
                    return false;
                }
            } else if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789") != std::string::npos
                       || std::stoi(value) < 1) {
                error = "--limite vuole un numero di secondi da 1 a 999999, non '" + value + "'";
                return false;
            } else {
                // At most six digits passed the test above, so the value lies between 1 and 999999
                // and fits both int and unsigned.
                options.limitSeconds = static_cast<unsigned>(std::stoi(value));
            }
        } else if (arg == "--analisi") {
            options.analysis = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--gioco-apparente") {
            options.setPlay = true;
        } else if (arg == "--stipulazione" || arg == "--tabella") {
            if (i + 1 >= args.size()) {
                error = arg + " vuole un valore";
                return false;
            }
            const std::string& value = args[++i];
            if (arg == "--tabella") {
                // The length and digit tests guard both stoi calls, as for -j. Three digits still
                // allow 999, so the upper limit needs a comparison of its own; the constant is
                // cast to int to compare signed with signed.
                if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos
                    || std::stoi(value) < 1 || std::stoi(value) > static_cast<int>(workbench::kMostTableMegabytes)) {
                    error = "--tabella vuole i megabyte da 1 a " + std::to_string(workbench::kMostTableMegabytes)
                            + ", non '" + value + "'";
                    return false;
                }
                options.tableMegabytes = static_cast<size_t>(std::stoi(value));
            } else {
                const workbench::TStipulationRead read = workbench::ReadStipulation(value);
                // ReadStipulation reports a refusal by leaving Value empty and giving a Reason. A
                // stipulation that can be read but not solved passes here and is answered later by
                // SolutionText, board by board.
                if (!read.Value) {
                    error = "--stipulazione: " + read.Reason;
                    return false;
                }
                options.stipulation = read.Value;
            }
        } else if (arg == "--tentativi") {
            if (i + 1 >= args.size()) {
                error = arg + " vuole un valore";
                return false;
            }
            const std::string& value = args[++i];
            // The limit of two digits is what keeps the number at 99 or below; there is no other
            // test for the upper end.
            if (value.empty() || value.size() > 2 || value.find_first_not_of("0123456789") != std::string::npos
                || std::stoi(value) < 1) {
                error = "--tentativi vuole un numero intero da 1 a " + std::to_string(workbench::kMostRefutations)
                        + ", non '" + value + "'";
                return false;
            }
            options.tryLimit = std::stoi(value);
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            // Reached only when no known option matched. Without this branch a misspelt option
            // would be taken for a board and fail later with a message about the board.
            error = "opzione sconosciuta: " + arg;
            return false;
        } else {
            // Not examined here: whether it is a file, a FEN or a board string is decided by
            // NamesBoardFile and IsFen when it is answered.
            options.boards.push_back(arg);
        }
    }
    // The combinations are checked after the loop because options may come in any order:
    // "--confronta --motore X" is as good as the reverse. The first rule broken gives the message.
    if (options.compare && !options.engine) {
        error = "--confronta vuole --motore";
        return false;
    }
    // The stipulation, the table and the set play are not listed, yet they are refused as well:
    // the checks below want --analisi for the first two and a stipulation for the third, and
    // --analisi is excluded here.
    if (options.collection && (options.analysis || options.engine || options.movesSide || options.tryLimit
                               || !options.boards.empty())) {
        error = "--raccolta va solo con --json, -j, --limite e --parte";
        return false;
    }
    // A conversion takes no other mode or setting. --confronta is left out of the list because the
    // check above already demands --motore with it, and --motore is refused here. A new option has
    // to be added to this list, or a conversion would silently ignore it.
    if (options.conversion && (options.collection || options.analysis || options.engine || options.movesSide
                               || options.tryLimit || options.json || options.threads || options.limitSeconds
                               || options.part || options.stipulation || options.tableMegabytes || options.setPlay
                               || !options.boards.empty())) {
        error = "--converti va da solo";
        return false;
    }
    if ((options.limitSeconds || options.part) && !options.collection) {
        error = "--limite e --parte valgono solo con --raccolta";
        return false;
    }
    // Only these two modes call ThreadsOf.
    if (options.threads && !options.collection && !options.analysis) {
        error = "-j vale solo con --raccolta o --analisi";
        return false;
    }
    if ((options.stipulation || options.tableMegabytes) && !options.analysis) {
        error = "--stipulazione e --tabella valgono solo con --analisi";
        return false;
    }
    // The order inside the condition matters: the stipulation is dereferenced only after it is
    // known to be there.
    if (options.setPlay && (!options.stipulation || options.stipulation->Play != workbench::TPlay::Help)) {
        error = "--gioco-apparente vale solo con --stipulazione di un aiutomatto";
        return false;
    }
    // The table is used by the solver alone; the analysis without a stipulation is not given one,
    // so the size would have no effect.
    if (options.tableMegabytes && !options.stipulation) {
        error = "--tabella vale solo con --stipulazione";
        return false;
    }
    // The exception for a collection serves --json only, since --tentativi together with
    // --raccolta was refused above.
    if ((options.tryLimit || options.json) && !options.analysis && !options.collection) {
        error = "--tentativi e --json valgono solo con --analisi";
        return false;
    }
    // The three would each give a different answer for the same board, and AnswerBoard can print
    // just one.
    if (options.analysis && (options.movesSide || options.engine)) {
        error = "--analisi non va con --moves né con --motore";
        return false;
    }
    return true;
}

// A FEN holds "/" between its ranks, which no board string has.
bool IsFen(const std::string& text)
{
    // One slash is enough. A path such as "dir/a.kvb" also holds one, but AnswerBoard has replaced
    // the name by the file's board string before this test is made.
    return text.find('/') != std::string::npos;
}

// The position (White to move) and rights of a FEN or board string; a board
// string states no rights: castling from the placement, no en passant.
struct TDiagram {
    chess::TPosition Position;
    chess::TRights Rights;
    // Kept apart because Position is always set up with White to move. It stays true for a board
    // string, which names no side; only a helpmate in SolutionText looks at it.
    bool WhiteToMove = true;  // as the FEN names it
};

// Raises an error for a diagram that cannot be read; AnswerBoard turns it into a message and goes
// on with the next input.
TDiagram DiagramOf(const std::string& input)
{
    TDiagram diagram;
    if (!IsFen(input)) {
        diagram.Position.SetFromString("bianco", input);
        diagram.Rights = chess::RightsFromPlacement(diagram.Position);
        return diagram;
    }
    // The FEN is read into a problem first, and its pieces are then written out as a board string,
    // so both kinds of input set up the position through the same SetFromString. Only the state
    // Broken ends the reading here.
    workbench::TProblem problem;
    workbench::ReadFenInto(problem, input, 1);
    if (problem.State == workbench::TReadState::Broken)
        throw searchcore::Error(problem.Reason);
    diagram.Position.SetFromString("bianco", workbench::BoardStringOf(problem.Pieces));
    // The position has to be filled before this call, as RightsOf takes it as an argument.
    diagram.Rights = workbench::RightsOf(problem, diagram.Position);
    diagram.WhiteToMove = !problem.BlackToMove;
    return diagram;
}

// The number given with -j, else one thread for each hardware thread. hardware_concurrency may
// return 0 when the number is not known, and max then makes it 1.
unsigned ThreadsOf(const TOptions& options)
{
    return options.threads.value_or(std::max(1u, std::thread::hardware_concurrency()));
}

// Ends the last line with a newline too. AnswerBoard adds another after the answer, and that makes
// the blank line between two analyses; a JSON answer carries no newline here and so stays on a
// single line.
std::string Column(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The analysis of the stipulation asked for, from the solver.
std::string SolutionText(const TOptions& options, const std::string& input)
{
    // Dereferenced without a test: AnalysisText calls this function only when a stipulation was
    // given.
    const workbench::TStipulation& stipulation = *options.stipulation;
    workbench::TSolution solution;
    // Set before the support test so that the JSON of an unsupported stipulation is still made
    // from a solution that carries it.
    solution.Stipulation = stipulation;
    // Asked before the board is read. With an unsupported stipulation every input gets this
    // verdict, even one that is no board at all, and counts as answered.
    const workbench::TSupport support = workbench::SolverSupport(stipulation);
    if (!support.Solved) {
        const std::string verdict = "non supportato: " + support.Reason;
        if (!options.json)
            return verdict + "\n";
        return workbench::SolutionJson(input, solution, verdict);
    }
    // Read before the table is made, so an input that cannot be read raises its error without
    // touching the table.
    const TDiagram diagram = DiagramOf(input);
    // One table for every board, its pages mapped once.
    static workbench::TSolverTable table(options.tableMegabytes.value_or(workbench::kDefaultTableMegabytes));
    // The table is static and outlives the call, so it still holds what the previous board left.
    // Its size is fixed by the first call that gets this far, which does no harm since the options
    // stay the same for the whole run.
    table.Clear();
    workbench::TSolveOptions solve;
    // By default a try is a first move refuted by exactly one reply.
    solve.TryLimit = options.tryLimit.value_or(1);
    solve.Threads = ThreadsOf(options);
    solve.HelpSetPlay = options.setPlay;
    // The FEN's en passant is for the side it names, which in a helpmate
    // need not be the side that moves first.
    const chess::TRights rights = stipulation.Play == workbench::TPlay::Help
                                      ? workbench::RightsForFirstMover(diagram.Rights, diagram.WhiteToMove,
                                                                       stipulation.WhiteFirst())
                                      : diagram.Rights;
    // Overwrites the whole solution, including the stipulation stored above, which served only the
    // unsupported case.
    solution = workbench::Solve(diagram.Position, rights, stipulation, table, solve);
    if (options.json)
        return workbench::SolutionJson(input, solution);
    return Column(workbench::SolutionColumn(solution));
}

// The analysis of a board as the text of a problem column, a blank line
// after it, or as one JSON line: the two-mover's own without a stipulation.
std::string AnalysisText(const TOptions& options, const std::string& board)
{
    // A stipulation decides the path even when it is #2: "--stipulazione #2" goes to the solver,
    // while leaving it out takes the two-mover analysis below.
    if (options.stipulation)
        return SolutionText(options, board);
    const int tryLimit = options.tryLimit.value_or(1);
    workbench::TAnalysis analysis;
    // Only a FEN can state rights, so it goes through DiagramOf and brings them along. A board
    // string is passed on as text, and AnalyseBoard gets nothing else to go by.
    if (IsFen(board)) {
        const TDiagram diagram = DiagramOf(board);
        analysis = workbench::AnalyseProblem(diagram.Position, diagram.Rights, tryLimit);
    } else {
        analysis = workbench::AnalyseBoard(board, tryLimit);
    }
    // The JSON gets the board as it arrives here: for a .kvb file that is the board string read
    // from it, not the file name.
    if (options.json)
        return workbench::AnalysisJson(board, analysis);
    return Column(workbench::AnalysisLines(analysis));
}

// The legal move texts of the side, in generation order, comma-separated.
std::string LegalMoves(const std::string& side, const std::string& board)
{
    chess::TPosition position;
    // The side named becomes the side to move, and the moves generated below are its own.
    position.SetFromString(side, board);
    std::string text;
    chess::TMove move;
    move.First(position);
    // First sets the first move or leaves an invalid one, so the loop body is skipped for a side
    // without moves. The result is then empty and is printed as an empty line, not as an error.
    for (bool more = move.IsValid(); more; more = move.Next(position)) {
        // The comma goes before each move but the first, so the text neither starts nor ends with
        // one.
        if (!text.empty())
            text += ',';
        text += move.ToString();
    }
    return text;
}

// The size test comes first because the subtraction is unsigned and would wrap round for a shorter
// text. Being strict, it also refuses ".kvb" with no name before it. The comparison is
// case-sensitive: "a.KVB" is taken for a board string.
bool NamesBoardFile(const std::string& text)
{
    const std::string extension = ".kvb";
    return text.size() > extension.size() && text.compare(text.size() - extension.size(), extension.size(), extension) == 0;
}

// The board string of a board file.
std::string BoardOfFile(const std::string& fileName)
{
    // LoadBoardFile also fills in the number and the author, which are needed for the call and
    // then dropped.
    workbench::TBoard board;
    std::string number;
    std::string author;
    if (!board.LoadBoardFile(fileName, number, author))
        throw searchcore::Error("impossibile aprire il file di scacchiera");
    return board.BoardToString();
}

// One board string or board file: its answer line, or false with the error
// on err.
bool AnswerBoard(const TOptions& options, const std::string& input, std::ostream& out, std::ostream& err)
{
    // Everything that can raise for one input lies inside this try, the reading of the file
    // included, so that a bad input costs only its own answer.
    try {
        // From here on a file is no different from its board string typed on the command line; the
        // input itself is kept for the error message.
        const std::string board = NamesBoardFile(input) ? BoardOfFile(input) : input;
        std::string answer;
        // ParseArguments lets --analisi and --moves through only one at a time, so the order of
        // these two tests decides nothing. The last branch traces at level 0, so the null trace
        // list causes no "debug.txt" to be written. It also counts as answered when ProcessRequest
        // turns an unreadable board into its phrase.
        if (options.analysis)
            answer = AnalysisText(options, board);
        else if (options.movesSide)
            answer = LegalMoves(*options.movesSide, board);
        else
            workbench::ProcessRequest(options.request, board, 0, nullptr, answer);
        // endl flushes, so a program reading through a pipe gets each answer as soon as it is
        // there.
        out << answer << std::endl;
        return true;
    } catch (const std::exception& e) {
        err << "brivana-solve: '" << input << "': " << e.what() << std::endl;
        return false;
    }
}

// Solves through the external engine, comparing it when asked; the boards
// given, else (without a comparison) one a line from in.
int SolveWithEngine(const TOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    // Filled by position, so the order has to match the members of the type: the engine's service,
    // the request, the service that receives the answers, whether to compare, and the boards,
    // empty until the loop below.
    workbench::TEngineCheckOptions check{*options.engine, options.request, "brivana", options.compare, {}};
    std::vector<std::string> inputs = options.boards;
    // With a comparison and no boards nothing is read, and the empty list goes on to
    // RunEngineCheck: the case for which the usage text promises the program's test problems.
    if (inputs.empty() && !options.compare)
        for (std::string line; std::getline(in, line);)
            inputs.push_back(!line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
    // All inputs are converted before the engine is asked anything. Unlike in AnswerBoard, the
    // first file that cannot be read ends the run with 1, and no board is solved.
    for (const std::string& input : inputs) {
        try {
            check.Boards.push_back(NamesBoardFile(input) ? BoardOfFile(input) : input);
        } catch (const std::exception& e) {
            err << "brivana-solve: '" << input << "': " << e.what() << std::endl;
            return 1;
        }
    }
    // Its result becomes the exit code of the program.
    return workbench::RunEngineCheck(check, out, err);
}

// Takes the streams as parameters instead of using the global ones, and returns the exit code: 0
// when every input was answered, 1 when one was not, 2 for wrong arguments. The modes with a
// runner of their own return first; the analysis, the moves and the plain request share the loops
// at the end.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    TOptions options;
    std::string error;
    // Comes before help and version are looked at, so "--help" next to a wrong argument still
    // gives the error and exit code 2.
    if (!ParseArguments(args, options, error)) {
        err << "brivana-solve: " << error << "\n\n" << kUsage;
        return 2;
    }
    if (options.help) {
        out << kUsage;
        return 0;
    }
    if (options.version) {
        out << searchcore::VersionText("brivana-solve");
        return 0;
    }
    if (options.engine)
        return SolveWithEngine(options, in, out, err);
    if (options.conversion)
        return workbench::RunCollectionConversion(options.conversion->first, options.conversion->second, out, err);
    if (options.collection) {
        workbench::TCollectionRunOptions run;
        run.Path = *options.collection;
        run.Json = options.json;
        run.Threads = ThreadsOf(options);
        // Progress is wanted only on a terminal. isatty looks at the process's error descriptor,
        // not at err, so the addresses are compared first: for any other stream the descriptor
        // would say nothing about where the text goes.
        run.Progress = &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
        run.Limit = std::chrono::seconds(options.limitSeconds.value_or(workbench::kDefaultLimitSeconds));
        // Without --parte the default-made part is used.
        run.Part = options.part.value_or(workbench::TCollectionPart{});
        return workbench::RunCollectionCheck(run, out, err);
    }
    bool allAnswered = true;
    if (!options.boards.empty()) {
        // In the statement below AnswerBoard stands to the left of && on purpose: with allAnswered
        // first, one failure would short-circuit the rest and no later board would be answered.
        // The same holds for the loop over the standard input.
        for (const std::string& board : options.boards)
            allAnswered = AnswerBoard(options, board, out, err) && allAnswered;
    } else {
        std::string line;
        // Each line is answered before the next is read, so the program can be used in a dialogue
        // through a pipe. An empty line is not skipped but handed on like the others.
        while (std::getline(in, line)) {
            // getline removes only the newline; a line ending in CR LF would otherwise leave the
            // CR as part of the last piece or of the file name.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            allAnswered = AnswerBoard(options, line, out, err) && allAnswered;
        }
    }
    return allAnswered ? 0 : 1;
}

}  // namespace

// Leaves out argv[0], the program's name, so that the arguments in Run start at index 0.
int main(int argc, char* argv[])
{
    return Run(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
