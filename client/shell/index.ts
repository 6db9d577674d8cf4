export { ProtectedLayout } from './ProtectedLayout';
export { RootLayout } from './RootLayout';
// What other screen areas may use of the shell: the tab bar's geometry, the naming helpers and the side rail.
export { RAIL_WIDTH, resolveTabItemRect, TAB_BAR_BOTTOM, TAB_BAR_HEIGHT, type Rect } from './tabGeometry';
export { resolveDisplayName, resolveInitial, toGreetingCase } from './naming';
export { SideRail } from './SideRail';
