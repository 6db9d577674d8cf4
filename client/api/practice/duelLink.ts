/** The public link of a duel; the token is percent-encoded so it can never bend the path. */
export function buildDuelLink(origin: string, token: string): string {
  return `${origin.replace(/\/+$/, '')}/challenge/${encodeURIComponent(token)}`;
}
