/** The mistakes review of a session; the session id lets a reload or a link read them again. */
export function mistakesRoute(sessionId: string, title: string): string {
  return `/practice/mistakes?session=${encodeURIComponent(sessionId)}&title=${encodeURIComponent(title)}`;
}
