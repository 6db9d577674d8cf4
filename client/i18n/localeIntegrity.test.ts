// @vitest-environment node
// Guards the message tables: each check names the fault it prevents.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';
import { describe, expect, it } from 'vitest';
import { NAMESPACES } from './languages';

const CLIENT_ROOT = fileURLToPath(new URL('..', import.meta.url));
const LOCALES_ROOT = join(CLIENT_ROOT, 'locales');
const PLURAL_SUFFIX = /_(zero|one|two|few|many|other)$/;

type Flat = Map<string, string>;

/**
 * Texts shown with a number whose wording does not change with it in any language (a figure
 * after a label, a heading over a figure, a score, a share, "3 / 10", an abbreviated unit). A
 * text that names a countable noun has plural forms instead.
 */
const SAME_FOR_ANY_COUNT = new Set([
  'dashboard:topSection.quickPractice.counter',
  'dashboard:topSection.quickPractice.more',
  'dialogues:list.heardTimes',
  'dialogues:player.clock',
  'dialogues:player.goToTurn',
  'onboarding:interests.hint',
  'onboarding:progress',
  'onboarding:purpose.hint',
  'phrasebook:deck.logBox',
  'phrasebook:deck.logReviews',
  'phrasebook:deck.savedCount',
  'practices:board.bank.accuracy',
  'practices:board.duels.andOthers',
  'practices:board.duels.more',
  'practices:board.duels.record',
  'practices:board.schedule.box',
  'practices:exercise.synonymMatch.answeredCount',
  'practices:mistakes.questionLabel',
  'profile:devicesCard.summary.activeNow',
  'profile:devicesCard.summary.other',
  'profile:devicesCard.summary.totalDevices',
  'profile:historyCard.filters.all',
  'profile:notificationPreferenceCard.captureDigestMinutes',
  'profile:relativeTime.hoursAgo',
  'profile:relativeTime.minutesAgo',
  'share:analyzer.selectionCount',
  'share:analyzer.selectionHint',
  'statistics:duels.pending',
  'statistics:duels.record',
]);

/**
 * Numbers shown beside a counted noun that read the same for any number in every language: a
 * figure after a label ("box 3", "missed: 2") or after a verb ("has 1", "you got 1"). A second
 * number that counts a noun of its own takes plural forms through a nested text instead.
 */
const FIGURES_BESIDE_A_COUNT = new Set([
  'dialogues:errors.notEnoughWords {found}',
  'phrasebook:deck.logSummary {box}',
  'phrasebook:deck.logSummary {misses}',
  'practices:board.challenge.bodyScored {correct}',
  'vocabulary:detail.log.summary {box}',
  'vocabulary:detail.log.summary {misses}',
]);

function flatten(table: unknown, prefix = '', into: Flat = new Map()): Flat {
  for (const [name, value] of Object.entries(table as Record<string, unknown>)) {
    const key = prefix ? `${prefix}.${name}` : name;
    if (typeof value === 'string') into.set(key, value);
    else if (value && typeof value === 'object') flatten(value, key, into);
    else throw new Error(`${key} holds neither a text nor a table`);
  }
  return into;
}

function readTables(language: string): Map<string, Flat> {
  const tables = new Map<string, Flat>();
  for (const file of readdirSync(join(LOCALES_ROOT, language))) {
    if (!file.endsWith('.json')) continue;
    tables.set(file.replace(/\.json$/, ''), flatten(JSON.parse(readFileSync(join(LOCALES_ROOT, language, file), 'utf8'))));
  }
  return tables;
}

const languages = readdirSync(LOCALES_ROOT).filter((entry) => statSync(join(LOCALES_ROOT, entry)).isDirectory());
const english = readTables('en');

function placeholdersOf(text: string): string[] {
  return [...new Set([...text.matchAll(/\{\{\s*([\w.]+)\s*(?:,[^}]*)?\}\}/g)].map((match) => match[1] ?? ''))].sort();
}

/**
 * The numbers a text counts through a nested text, as "placeholder→namespace:key":
 * `$t(practices:exercise.match.submittedMoves, {"count": {{moves, raw}} })` gives a number its own
 * plural forms. The number goes in raw: written with the language's separators ("1,200", "1.200")
 * it would be no number, or another one, for the nested text.
 */
function nestedCountsOf(text: string): string[] {
  const nested = /\$t\(\s*([\w-]+:[\w.-]+)\s*,\s*\{\s*"count"\s*:\s*\{\{\s*(\w+)\s*,\s*raw\s*\}\}\s*\}\s*\)/g;
  return [...new Set([...text.matchAll(nested)].map((match) => `${match[2] ?? ''}→${match[1] ?? ''}`))].sort();
}

/** The key a text answers for: a plural variant answers for its base key. */
function baseKeyOf(key: string): string {
  return key.replace(PLURAL_SUFFIX, '');
}

function pluralBases(table: Flat): Set<string> {
  return new Set([...table.keys()].filter((key) => PLURAL_SUFFIX.test(key)).map(baseKeyOf));
}

function hasText(table: Flat | undefined, key: string): boolean {
  if (!table) return false;
  return table.has(key) || table.has(`${key}_one`) || table.has(`${key}_other`);
}

function sourceFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((entry) => {
    const path = join(dir, entry);
    if (statSync(path).isDirectory()) return ['node_modules', 'locales', 'dev'].includes(entry) ? [] : sourceFiles(path);
    return /\.(ts|tsx)$/.test(entry) && !/\.test\.(ts|tsx)$/.test(entry) ? [path] : [];
  });
}

interface KeyUse {
  file: string;
  namespace: string;
  key: string;
  /** Whether the call passes a `count`, which makes i18next pick a plural form. */
  counted: boolean;
}

const QUOTED = String.raw`(['"])([^'"\`$]+)\1`;

/** The namespaces a file's translate function looks keys up in when a key names none. */
function defaultNamespacesOf(source: string): string[] {
  const declared = [
    ...[...source.matchAll(/useTranslation\(\s*(['"])(\w+)\1/g)].map((m) => m[2] ?? ''),
    ...[...source.matchAll(/useTranslation\(\s*\[([^\]]*)\]/g)].flatMap((m) =>
      [...(m[1] ?? '').matchAll(/['"](\w+)['"]/g)].map((inner) => inner[1] ?? ''),
    ),
    ...[...source.matchAll(/getFixedT\(\s*[^,]+,\s*(['"])(\w+)\1/g)].map((m) => m[2] ?? ''),
  ];
  return declared.length > 0 ? declared : ['common'];
}

/** The name of a translate function a module is handed by its caller, which bound it to a namespace. */
const HANDED_IN_TRANSLATE = 'translate';

/**
 * The namespaces one key of a file is looked up in, from its prefix, an `ns` option or the file's
 * default. A translate function handed in is bound to a namespace the file does not name: its key
 * is looked up in whichever English tables hold it.
 */
function namespacesOfKey(
  raw: string,
  explicitNs: string | undefined,
  defaults: readonly string[],
  handedIn = false,
): { namespaces: string[]; key: string } {
  const [prefix, rest] = raw.includes(':') ? raw.split(':', 2) : [undefined, raw];
  const key = rest ?? raw;
  if (prefix) return { namespaces: [prefix], key };
  if (explicitNs) return { namespaces: [explicitNs], key };
  if (handedIn) {
    const holding = [...english.entries()].filter(([, table]) => hasText(table, key)).map(([namespace]) => namespace);
    return { namespaces: holding.length > 0 ? holding : ['common'], key };
  }
  return { namespaces: [...defaults], key };
}

/** Literal keys passed to a translate function, with the namespace they are looked up in. */
function keysUsedIn(file: string): KeyUse[] {
  const source = readFileSync(file, 'utf8');
  const defaultNamespaces = defaultNamespacesOf(source);
  const uses: KeyUse[] = [];
  for (const match of source.matchAll(new RegExp(String.raw`\b(?:t|${HANDED_IN_TRANSLATE})\(\s*${QUOTED}(\s*,\s*\{[^}]*\})?`, 'g'))) {
    const raw = match[2] ?? '';
    const options = match[3] ?? '';
    if (!/^[\w-]+(:[\w.-]+|\.[\w.-]+)*$/.test(raw) || raw.endsWith('.')) continue;
    const explicitNs = /\bns:\s*['"](\w+)['"]/.exec(options)?.[1];
    const { namespaces, key } = namespacesOfKey(raw, explicitNs, defaultNamespaces, match[0].startsWith(HANDED_IN_TRANSLATE));
    const counted = /\bcount\s*[:,}]/.test(options);
    for (const namespace of namespaces) uses.push({ file: relative(CLIENT_ROOT, file), namespace, key, counted });
  }
  return uses;
}

interface NumberUse {
  use: string;
  /** The options that carry a number, whatever their names. */
  numbers: string[];
  counted: boolean;
}

interface CheckedSource {
  source: ts.SourceFile;
  checker: ts.TypeChecker;
  /** The namespaces the file's translate function looks keys up in when a key names none. */
  defaults: string[];
}

let typeChecked: { files: readonly string[]; program: ts.Program } | undefined;

/** The client's source files under the type checker, which is set up once for every check. */
function typeCheckedSources(files: readonly string[]): CheckedSource[] {
  if (typeChecked?.files.join() !== files.join()) {
    const config = ts.readConfigFile(join(CLIENT_ROOT, 'tsconfig.json'), (path) => ts.sys.readFile(path));
    const options = ts.parseJsonConfigFileContent(config.config, ts.sys, CLIENT_ROOT).options;
    typeChecked = { files, program: ts.createProgram([...files], options) };
  }
  const { program } = typeChecked;
  const checker = program.getTypeChecker();
  return files.flatMap((file) => {
    const source = program.getSourceFile(file);
    return source ? [{ source, checker, defaults: defaultNamespacesOf(source.text) }] : [];
  });
}

/**
 * Every call of a translate function with a literal key that hands it a number, found by the
 * type checker: a number passed under another name than `count` picks no plural form.
 */
function numbersPassedToTranslate(files: readonly string[]): NumberUse[] {
  const found: NumberUse[] = [];
  for (const { source, checker, defaults } of typeCheckedSources(files)) {
    const visit = (node: ts.Node): void => {
      ts.forEachChild(node, visit);
      if (!ts.isCallExpression(node)) return;
      const callee = node.expression;
      const name = ts.isIdentifier(callee) ? callee.text : ts.isPropertyAccessExpression(callee) ? callee.name.text : '';
      const [keyNode, optionsNode] = node.arguments;
      if (!['t', HANDED_IN_TRANSLATE].includes(name) || !keyNode || !ts.isStringLiteralLike(keyNode) || !optionsNode || !ts.isObjectLiteralExpression(optionsNode)) return;
      const numbers: string[] = [];
      let explicitNs: string | undefined;
      for (const property of optionsNode.properties) {
        if (!ts.isPropertyAssignment(property) && !ts.isShorthandPropertyAssignment(property)) continue;
        const optionName = property.name.getText(source);
        if (optionName === 'ns' && ts.isPropertyAssignment(property) && ts.isStringLiteralLike(property.initializer)) {
          explicitNs = property.initializer.text;
        }
        const value = ts.isPropertyAssignment(property) ? property.initializer : property.name;
        if (checker.getTypeAtLocation(value).flags & ts.TypeFlags.NumberLike) numbers.push(optionName);
      }
      if (numbers.length === 0) return;
      const { namespaces, key } = namespacesOfKey(keyNode.text, explicitNs, defaults, name === HANDED_IN_TRANSLATE);
      for (const namespace of namespaces) {
        found.push({ use: `${namespace}:${key}`, numbers: numbers.sort(), counted: numbers.includes('count') });
      }
    };
    visit(source);
  }
  return found;
}

/** The props by which a component is handed the figure it shows (a tile's value, a badge's count). */
const FIGURE_PROPS = new Set(['value', 'count', 'figure', 'total']);

interface TranslateCall {
  use: string;
  counted: boolean;
}

/** The translate calls with a literal key in a node, with whether each passes a `count`. */
function translateCallsIn(node: ts.Node, source: ts.SourceFile, defaults: readonly string[]): TranslateCall[] {
  const calls: TranslateCall[] = [];
  const visit = (inner: ts.Node): void => {
    ts.forEachChild(inner, visit);
    if (!ts.isCallExpression(inner) || !ts.isIdentifier(inner.expression) || inner.expression.text !== 't') return;
    const [keyNode, optionsNode] = inner.arguments;
    if (!keyNode || !ts.isStringLiteralLike(keyNode)) return;
    const options = optionsNode && ts.isObjectLiteralExpression(optionsNode) ? optionsNode.properties : [];
    const names = options.map((property) => property.name?.getText(source) ?? '');
    const nsProperty = options.find((property) => property.name?.getText(source) === 'ns');
    const explicitNs =
      nsProperty && ts.isPropertyAssignment(nsProperty) && ts.isStringLiteralLike(nsProperty.initializer) ? nsProperty.initializer.text : undefined;
    const { namespaces, key } = namespacesOfKey(keyNode.text, explicitNs, defaults);
    for (const namespace of namespaces) calls.push({ use: `${namespace}:${key}`, counted: names.includes('count') });
  };
  visit(node);
  return calls;
}

/** Whether a node holds a number outside any translate call (`String(words)`, `+${added}`). */
function holdsNumber(node: ts.Node, checker: ts.TypeChecker): boolean {
  if (ts.isCallExpression(node) && ts.isIdentifier(node.expression) && node.expression.text === 't') return false;
  if ((ts.isIdentifier(node) || ts.isPropertyAccessExpression(node)) && checker.getTypeAtLocation(node).flags & ts.TypeFlags.NumberLike) return true;
  return ts.forEachChild(node, (child) => holdsNumber(child, checker) || undefined) ?? false;
}

/**
 * The texts handed to a component beside the figure it shows ("1 WORDS" on a tile), found by
 * the type checker: such a label names what is counted and takes the figure as its `count`.
 */
function labelsBesideFigures(files: readonly string[]): TranslateCall[] {
  const found: TranslateCall[] = [];
  for (const { source, checker, defaults } of typeCheckedSources(files)) {
    const visit = (node: ts.Node): void => {
      ts.forEachChild(node, visit);
      if (!ts.isJsxSelfClosingElement(node) && !ts.isJsxOpeningElement(node)) return;
      const attributes = node.attributes.properties.filter(ts.isJsxAttribute);
      const figure = attributes.some(
        (attribute) =>
          FIGURE_PROPS.has(attribute.name.getText(source)) && attribute.initializer !== undefined && holdsNumber(attribute.initializer, checker),
      );
      if (!figure) return;
      for (const attribute of attributes) {
        if (FIGURE_PROPS.has(attribute.name.getText(source)) || !attribute.initializer) continue;
        found.push(...translateCallsIn(attribute.initializer, source, defaults));
      }
    };
    visit(source);
  }
  return found;
}

/** The English forms of a text: its plural forms, or the text itself. */
function englishFormsOf(name: string): string[] {
  const [namespace = '', key = ''] = name.split(':');
  const table = english.get(namespace) ?? new Map<string, string>();
  const forms = [...table.entries()].filter(([formKey]) => PLURAL_SUFFIX.test(formKey) && baseKeyOf(formKey) === key);
  const text = table.get(key);
  return forms.length > 0 ? forms.map(([, form]) => form) : text === undefined ? [] : [text];
}

/**
 * Whether every English form of a text hands the number `name` on as the count of a nested
 * text with plural forms ("in 1 move", "in 5 moves"), so the number is read in its own form.
 */
function countedByNesting(use: string, name: string): boolean {
  const forms = englishFormsOf(use);
  return (
    forms.length > 0 &&
    forms.every((form) =>
      nestedCountsOf(form).some((nested) => {
        const [placeholder, target = ''] = nested.split('→');
        const [namespace = '', key = ''] = target.split(':');
        return placeholder === name && pluralBases(english.get(namespace) ?? new Map()).has(key);
      }),
    )
  );
}

/**
 * Attributes of the page's own elements whose text is read or shown; the others (style, key, a
 * path's geometry, a link) never reach the learner as words.
 */
const SHOWN_ATTRIBUTES = new Set(['aria-label', 'aria-valuetext', 'aria-description', 'aria-roledescription', 'title', 'alt', 'placeholder', 'label', 'value']);
/**
 * Numbers written out as they are on purpose, by file and expression: the service's own values
 * (an answer, an id) shown as it sent them, where a regrouped id would match nothing.
 */
const WRITTEN_AS_SENT = new Set(['practice/kit/prompt.ts: String(value)']);

/** Props of the app's own components that carry no text. */
const UNSHOWN_PROPS = new Set(['key', 'ref', 'style', 'className', 'id', 'testId']);

/** Whether a value may be a number: its type, or one member of it, is a number. */
function mayBeNumber(node: ts.Node, checker: ts.TypeChecker): boolean {
  const type = checker.getTypeAtLocation(node);
  return (type.isUnion() ? type.types : [type]).some((part) => part.flags & ts.TypeFlags.NumberLike);
}

/** Whether a value is a number and nothing that could be an element: what React writes out as digits. */
function isPlainNumber(node: ts.Node, checker: ts.TypeChecker): boolean {
  const type = checker.getTypeAtLocation(node);
  const parts = type.isUnion() ? type.types : [type];
  const plain = ts.TypeFlags.NumberLike | ts.TypeFlags.StringLike | ts.TypeFlags.BooleanLike | ts.TypeFlags.Undefined | ts.TypeFlags.Null;
  return parts.some((part) => part.flags & ts.TypeFlags.NumberLike) && parts.every((part) => part.flags & plain);
}

/** A length, a transform or a colour for the style sheet ("${x}px", "translateY(${y}px)"): no text. */
function isStyleValue(node: ts.TemplateExpression): boolean {
  const unitAfterNumber = node.templateSpans.some((span) => /^(px|deg|ms|fr|em|rem|vh|vw)\b/.test(span.literal.text));
  const literal = [node.head.text, ...node.templateSpans.map((span) => span.literal.text)].join(' ');
  return unitAfterNumber || /\b(calc|env|translate[XYZ]?|rotate[XYZ]?|scale|rgba?|color-mix)\(/.test(literal);
}

function mayBeString(node: ts.Node, checker: ts.TypeChecker): boolean {
  const type = checker.getTypeAtLocation(node);
  return (type.isUnion() ? type.types : [type]).some((part) => part.flags & ts.TypeFlags.StringLike);
}

/** A number written out without the interface language's digits and separators: `${n}`, String(n), n.toString(), '+' + n. */
function isRawFigure(node: ts.Node, checker: ts.TypeChecker): boolean {
  if (ts.isTemplateExpression(node)) return !isStyleValue(node) && node.templateSpans.some((span) => mayBeNumber(span.expression, checker));
  if (ts.isCallExpression(node)) {
    const callee = node.expression;
    const [argument] = node.arguments;
    if (ts.isIdentifier(callee) && callee.text === 'String') return argument !== undefined && mayBeNumber(argument, checker);
    // toString(16) writes a colour's hex digits, not a figure.
    return (
      ts.isPropertyAccessExpression(callee) &&
      (['toFixed', 'toPrecision'].includes(callee.name.text) || (callee.name.text === 'toString' && node.arguments.length === 0)) &&
      mayBeNumber(callee.expression, checker)
    );
  }
  if (ts.isBinaryExpression(node) && node.operatorToken.kind === ts.SyntaxKind.PlusToken) {
    return (
      (mayBeString(node.left, checker) && mayBeNumber(node.right, checker)) || (mayBeNumber(node.left, checker) && mayBeString(node.right, checker))
    );
  }
  return false;
}

const isLogical = (node: ts.Node): node is ts.BinaryExpression =>
  ts.isBinaryExpression(node) &&
  [ts.SyntaxKind.AmpersandAmpersandToken, ts.SyntaxKind.BarBarToken, ts.SyntaxKind.QuestionQuestionToken].includes(node.operatorToken.kind);

/** The expressions a function hands back: its expression body or the values of its own returns. */
function returnedBy(declaration: ts.SignatureDeclaration): ts.Expression[] {
  const body = (declaration as { body?: ts.Node }).body;
  if (!body) return [];
  if (!ts.isBlock(body)) return [body as ts.Expression];
  const found: ts.Expression[] = [];
  const visit = (node: ts.Node): void => {
    if (ts.isFunctionLike(node)) return;
    if (ts.isReturnStatement(node) && node.expression) found.push(node.expression);
    ts.forEachChild(node, visit);
  };
  ts.forEachChild(body, visit);
  return found;
}

/**
 * The numbers a screen shows as the program writes them ("10000", "12.5%") instead of through
 * the interface language's number format, found by the type checker: a number as an element's
 * child, or written out with a template, String(), toString() or '+' into an element's child or
 * a shown attribute, directly or through a constant or a function of the client that makes it.
 */
function figuresShownRaw(files: readonly string[]): string[] {
  const found = new Set<string>();
  for (const { source, checker } of typeCheckedSources(files)) {
    const report = (node: ts.Node) => {
      const at = node.getSourceFile();
      const line = at.getLineAndCharacterOfPosition(node.getStart(at)).line + 1;
      const file = relative(CLIENT_ROOT, at.fileName);
      const text = node.getText(at).replace(/\s+/g, ' ').slice(0, 80);
      if (!WRITTEN_AS_SENT.has(`${file}: ${text}`)) found.add(`${file}:${line}: ${text}`);
    };
    const followed = new Set<ts.Node>();
    /**
     * Looks through what a shown expression is made of. "shown": the value is itself what is
     * shown, so a plain number is written out as it is; "part": the value becomes part of a shown
     * text (a constant or a function's result is followed to what makes it); "inside": it only
     * feeds something else (a measurement, an argument), where only a number written out counts.
     */
    const inspect = (node: ts.Node, mode: 'shown' | 'part' | 'inside'): void => {
      if (ts.isJsxElement(node) || ts.isJsxSelfClosingElement(node) || ts.isJsxFragment(node) || ts.isFunctionLike(node)) return;
      if (isRawFigure(node, checker)) {
        report(node);
        return;
      }
      if (ts.isParenthesizedExpression(node)) return inspect(node.expression, mode);
      if (ts.isConditionalExpression(node)) {
        inspect(node.condition, 'inside');
        inspect(node.whenTrue, mode);
        inspect(node.whenFalse, mode);
        return;
      }
      if (isLogical(node)) {
        // `a && b` shows `a` only when it is falsy: a 0 as it is, nothing for an empty text.
        const and = node.operatorToken.kind === ts.SyntaxKind.AmpersandAmpersandToken;
        if (and && mode === 'shown' && isPlainNumber(node.left, checker)) report(node.left);
        else inspect(node.left, and ? 'inside' : mode);
        inspect(node.right, mode);
        return;
      }
      if (mode === 'shown' && ts.isExpression(node) && isPlainNumber(node, checker)) {
        report(node);
        return;
      }
      if (mode === 'inside') {
        ts.forEachChild(node, (child) => inspect(child, 'inside'));
        return;
      }
      if (ts.isIdentifier(node)) {
        const declaration = checker.getSymbolAtLocation(node)?.valueDeclaration;
        if (declaration && ts.isVariableDeclaration(declaration) && declaration.initializer && !declaration.getSourceFile().isDeclarationFile && !followed.has(declaration)) {
          followed.add(declaration);
          inspect(declaration.initializer, mode);
        }
        return;
      }
      if (ts.isCallExpression(node)) {
        const declaration = checker.getResolvedSignature(node)?.getDeclaration();
        const file = declaration?.getSourceFile().fileName ?? '';
        if (declaration && file.startsWith(CLIENT_ROOT) && !file.includes('node_modules') && !followed.has(declaration)) {
          followed.add(declaration);
          for (const value of returnedBy(declaration)) inspect(value, mode);
        }
        // What a call that makes text is given ends up in that text: t()'s values, upper(label).
        const argumentMode = mayBeString(node, checker) ? 'part' : 'inside';
        inspect(node.expression, 'inside');
        for (const argument of node.arguments) inspect(argument, argumentMode);
        return;
      }
      if (ts.isObjectLiteralExpression(node) || ts.isArrayLiteralExpression(node) || ts.isPropertyAssignment(node) || ts.isShorthandPropertyAssignment(node)) {
        ts.forEachChild(node, (child) => inspect(child, 'part'));
        return;
      }
      ts.forEachChild(node, (child) => inspect(child, 'inside'));
    };
    const visit = (node: ts.Node): void => {
      ts.forEachChild(node, visit);
      if (ts.isJsxExpression(node) && node.expression && (ts.isJsxElement(node.parent) || ts.isJsxFragment(node.parent))) {
        inspect(node.expression, 'shown');
        return;
      }
      if (!ts.isJsxAttribute(node) || !node.initializer || !ts.isJsxExpression(node.initializer) || !node.initializer.expression) return;
      const name = node.name.getText(source);
      const tag = node.parent.parent.tagName.getText(source);
      const intrinsic = /^[a-z]/.test(tag);
      if (intrinsic ? !SHOWN_ATTRIBUTES.has(name) : UNSHOWN_PROPS.has(name) || name.startsWith('on')) return;
      inspect(node.initializer.expression, name === 'children' ? 'shown' : 'part');
    };
    visit(source);
  }
  return [...found].sort();
}

describe('message tables', () => {
  it('every language holds exactly the twelve namespaces (a missing file shows raw keys)', () => {
    for (const language of languages) {
      expect([...readTables(language).keys()].sort(), language).toEqual([...NAMESPACES].sort());
    }
  });

  it('English has plural pairs complete (a lone "_one" would show the key for other counts)', () => {
    for (const [namespace, table] of english) {
      for (const base of pluralBases(table)) {
        expect(table.has(`${base}_other`), `${namespace}:${base}_other`).toBe(true);
      }
    }
  });

  it('every key used in code exists in English (a missing key shows its path to the learner)', () => {
    const uses = sourceFiles(CLIENT_ROOT).flatMap(keysUsedIn);
    expect(uses.length).toBeGreaterThan(0);
    const missing = uses.filter((use) => !hasText(english.get(use.namespace), use.key));
    expect(missing.map((use) => `${use.file}: ${use.namespace}:${use.key}`)).toEqual([]);
  });

  it('every text shown with a count has plural forms, unless it reads the same for any number ("1 words")', () => {
    const uses = sourceFiles(CLIENT_ROOT).flatMap(keysUsedIn).filter((use) => use.counted);
    expect(uses.length).toBeGreaterThan(0);
    const single = uses
      .map((use) => `${use.namespace}:${use.key}`)
      .filter((name) => !SAME_FOR_ANY_COUNT.has(name))
      .filter((name) => {
        const [namespace = '', key = ''] = name.split(':');
        return !pluralBases(english.get(namespace) ?? new Map()).has(key);
      });
    expect([...new Set(single)].sort()).toEqual([]);
  });

  it(
    'every number handed to a text picks its own plural form, as `count` or as the count of a nested text, unless the text reads the same for any number ("1 questions", "in 1 moves")',
    () => {
      const uses = numbersPassedToTranslate(sourceFiles(CLIENT_ROOT));
      expect(uses.length).toBeGreaterThan(0);
      const uncounted = uses
        .filter((use) => !SAME_FOR_ANY_COUNT.has(use.use))
        .flatMap((use) =>
          use.numbers.filter((name) => name !== 'count' && !countedByNesting(use.use, name)).map((name) => `${use.use} {${name}}`),
        )
        .filter((figure) => !FIGURES_BESIDE_A_COUNT.has(figure));
      expect([...new Set(uncounted)].sort()).toEqual([]);
      // The lists stay true: every text on them still takes a number somewhere.
      const counted = sourceFiles(CLIENT_ROOT).flatMap(keysUsedIn).filter((use) => use.counted);
      const besideFigures = labelsBesideFigures(sourceFiles(CLIENT_ROOT)).map((label) => label.use);
      const numbered = new Set([...uses.map((use) => use.use), ...counted.map((use) => `${use.namespace}:${use.key}`), ...besideFigures]);
      expect([...SAME_FOR_ANY_COUNT].filter((name) => !numbered.has(name))).toEqual([]);
      const figures = new Set(uses.flatMap((use) => use.numbers.map((name) => `${use.use} {${name}}`)));
      expect([...FIGURES_BESIDE_A_COUNT].filter((figure) => !figures.has(figure))).toEqual([]);
    },
    120_000,
  );

  it(
    'every label handed to a component beside its figure takes that figure as its count, unless it reads the same for any number ("1 WORDS")',
    () => {
      const labels = labelsBesideFigures(sourceFiles(CLIENT_ROOT));
      expect(labels.length).toBeGreaterThan(0);
      const fixed = labels.filter((label) => !label.counted && !SAME_FOR_ANY_COUNT.has(label.use)).map((label) => label.use);
      expect([...new Set(fixed)].sort()).toEqual([]);
    },
    120_000,
  );

  it(
    'every number a screen shows goes through the interface language\'s number format ("10000" for "10,000", "1.5" for "1,5")',
    () => {
      expect(figuresShownRaw(sourceFiles(CLIENT_ROOT))).toEqual([]);
    },
    120_000,
  );

  /** A figure with its spaces named, so that a space and a no-break space read apart. */
  const spacesNamed = (text: string) => text.replace(/ /g, '[space]').replace(/\u00a0/g, '[no-break space]').replace(/\u202f/g, '[narrow no-break space]');

  it('every per cent sign beside a figure is written as the language writes a per cent ("42%", "42 %" in Russian, "%42" in Turkish)', () => {
    const figure = /(%[\s\u00a0\u202f]?)?\{\{\s*\w+\s*\}\}([\s\u00a0\u202f]?%)?/g;
    const astray: string[] = [];
    for (const language of languages) {
      const written = new Intl.NumberFormat(language, { style: 'percent' }).format(0.42);
      for (const [namespace, table] of readTables(language)) {
        for (const [key, text] of table) {
          for (const [, before, after] of text.matchAll(figure)) {
            if (before === undefined && after === undefined) continue;
            const shown = `${before ?? ''}42${after ?? ''}`;
            if (shown !== written) astray.push(`${language} ${namespace}:${key} ${spacesNamed(shown)} for ${spacesNamed(written)}`);
          }
        }
      }
    }
    expect(astray).toEqual([]);
  });

  describe.each(languages.filter((language) => language !== 'en'))('%s', (language) => {
    const tables = readTables(language);
    const required = new Intl.PluralRules(language).resolvedOptions().pluralCategories;

    it('has every English key (a gap falls back to English mid-screen)', () => {
      const gaps: string[] = [];
      for (const [namespace, table] of english) {
        for (const key of table.keys()) {
          if (!tables.get(namespace)?.has(key)) gaps.push(`${namespace}:${key}`);
        }
      }
      expect(gaps).toEqual([]);
    });

    it('has no stray keys (a stray key is a typo that never shows)', () => {
      const strays: string[] = [];
      for (const [namespace, table] of tables) {
        const reference = english.get(namespace) ?? new Map<string, string>();
        const plurals = pluralBases(reference);
        for (const key of table.keys()) {
          if (!reference.has(key) && !(PLURAL_SUFFIX.test(key) && plurals.has(baseKeyOf(key)))) strays.push(`${namespace}:${key}`);
        }
      }
      expect(strays).toEqual([]);
    });

    it('keeps the placeholders of each text (a renamed placeholder prints raw braces)', () => {
      const drift: string[] = [];
      for (const [namespace, reference] of english) {
        const table = tables.get(namespace);
        if (!table) continue;
        for (const [key, text] of table) {
          const englishText = reference.get(key);
          if (englishText !== undefined && !PLURAL_SUFFIX.test(key)) {
            if (placeholdersOf(text).join() !== placeholdersOf(englishText).join()) drift.push(`${namespace}:${key}`);
            continue;
          }
          // A plural form may name {{count}} even where the English "one" form spells it out.
          const allowed = new Set(['count', ...placeholdersOf(reference.get(`${baseKeyOf(key)}_other`) ?? '')]);
          if (placeholdersOf(text).some((name) => !allowed.has(name))) drift.push(`${namespace}:${key}`);
        }
      }
      expect(drift).toEqual([]);
    });

    it('counts a number through the same nested text as English (a plain number reads "in 1 moves")', () => {
      const differ: string[] = [];
      for (const [namespace, reference] of english) {
        for (const [key, text] of tables.get(namespace) ?? []) {
          const englishText = reference.get(PLURAL_SUFFIX.test(key) ? `${baseKeyOf(key)}_other` : key);
          if (englishText !== undefined && nestedCountsOf(text).join() !== nestedCountsOf(englishText).join()) {
            differ.push(`${namespace}:${key}`);
          }
        }
      }
      expect(differ).toEqual([]);
    });

    it("has every plural form its language needs (a missing form falls back to English)", () => {
      const gaps: string[] = [];
      for (const [namespace, reference] of english) {
        for (const base of pluralBases(reference)) {
          for (const category of new Set(['one', 'other', ...required])) {
            if (category === 'zero' || category === 'two') continue;
            if (!tables.get(namespace)?.has(`${base}_${category}`)) gaps.push(`${namespace}:${base}_${category}`);
          }
        }
      }
      expect(gaps).toEqual([]);
    });

    it('carries no plural form its language never picks (an extra form is dead text)', () => {
      const used = new Set(['one', 'other', ...required]);
      const extras: string[] = [];
      for (const [namespace, table] of tables) {
        for (const key of table.keys()) {
          const category = PLURAL_SUFFIX.exec(key)?.[1];
          if (category && !used.has(category)) extras.push(`${namespace}:${key}`);
        }
      }
      expect(extras).toEqual([]);
    });

    it('names {{count}} in every "_one" form that shows a number (the form also serves 21, or 0)', () => {
      // Where even the English "other" form leaves the number to the screen, "one" must not print it twice.
      const literal: string[] = [];
      for (const [namespace, reference] of english) {
        for (const base of pluralBases(reference)) {
          if (!placeholdersOf(reference.get(`${base}_other`) ?? '').includes('count')) continue;
          const text = tables.get(namespace)?.get(`${base}_one`);
          if (text !== undefined && !placeholdersOf(text).includes('count')) literal.push(`${namespace}:${base}_one`);
        }
      }
      expect(literal).toEqual([]);
    });
  });
});
