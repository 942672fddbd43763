#include "support/postscript_documents.h"

#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/pdf_documents.h"

void write_postscript(const std::string& path, int pages)
{
    std::ostringstream roff;
    roff << ".pl 11i\n.ll 6.5i\n";
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            roff << ".bp\n";
        roff << "Pagina " << page << " del informe\n.br\npalabras de la pagina " << page << ": ";
        for (int word = 0; word < 5; ++word)
            roff << "w" << page << "x" << word << " ";
        roff << "\n";
    }
    const std::string source = path + ".roff";
    std::ofstream(source) << roff.str();
    run_checked({"sh", "-c", "groff -Tps -P-pletter \"$1\" > \"$2\"", "groff", source, path});
    std::remove(source.c_str());
}

std::vector<pid_t> child_processes(pid_t pid)
{
    std::vector<pid_t> children;
    std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    for (pid_t child; list >> child;)
        children.push_back(child);
    return children;
}

bool process_gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }
