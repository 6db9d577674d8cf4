import { LoginScreen } from '@/signin';

export default LoginScreen;
