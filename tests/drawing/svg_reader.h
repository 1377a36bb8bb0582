// Reads an SVG file back with expat, as any XML reader would: every element with its attributes
// and its text, in document order. A document that is not well-formed XML fails the read.
#pragma once
#include <expat.h>

#include <map>
#include <string>
#include <vector>

struct SvgElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;

  std::string Attr(const std::string& key) const {
    auto it = attributes.find(key);
    return it == attributes.end() ? std::string() : it->second;
  }
};

struct SvgDocument {
  bool wellFormed = false;
  std::string error;
  std::vector<SvgElement> elements;

  // The elements of a name (and, when given, of a class).
  std::vector<const SvgElement*> All(const std::string& name, const std::string& cls = "") const {
    std::vector<const SvgElement*> out;
    for (const SvgElement& e : elements)
      if (e.name == name && (cls.empty() || e.Attr("class") == cls)) out.push_back(&e);
    return out;
  }
};

inline SvgDocument ReadSvg(const std::string& xml) {
  struct State {
    SvgDocument doc;
    std::vector<size_t> open;
  } state;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attrs) {
        auto* s = static_cast<State*>(data);
        SvgElement e;
        e.name = name;
        for (int i = 0; attrs[i] != nullptr; i += 2) e.attributes[attrs[i]] = attrs[i + 1];
        s->open.push_back(s->doc.elements.size());
        s->doc.elements.push_back(std::move(e));
      },
      [](void* data, const XML_Char*) { static_cast<State*>(data)->open.pop_back(); });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int len) {
    auto* s = static_cast<State*>(data);
    if (!s->open.empty()) s->doc.elements[s->open.back()].text.append(text, static_cast<size_t>(len));
  });
  state.doc.wellFormed =
      XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
  if (!state.doc.wellFormed) state.doc.error = XML_ErrorString(XML_GetErrorCode(parser));
  XML_ParserFree(parser);
  return state.doc;
}
