export { PlaceholderScreen } from './PlaceholderScreen';
export { ProtectedLayout } from './ProtectedLayout';
export { RootLayout } from './RootLayout';
export { resolveDisplayName, resolveInitial, toGreetingCase } from './naming';
