export { PlaceholderScreen } from './PlaceholderScreen';
export { ProtectedLayout } from './ProtectedLayout';
export { RootLayout } from './RootLayout';
// What other screen areas may use of the shell: the tab bar's geometry and the naming helpers.
export { RAIL_WIDTH, resolveTabItemRect, TAB_BAR_HEIGHT, type Rect } from './tabGeometry';
export { resolveDisplayName, resolveInitial, toGreetingCase } from './naming';
